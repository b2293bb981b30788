#pragma once
// How many GL objects the engine holds in the current context, by kind: a cheap count kept as
// they are made and deleted, to see that what a scene made goes with it.
#include <cstdint>

namespace Engine {

struct GpuObjectCounts {
    int textures = 0;  // image textures and the colour textures of offscreen targets
    int programs = 0;  // linked shader programs
    int meshes = 0;    // meshes with GPU buffers
    int targets = 0;   // offscreen targets with framebuffers
    bool operator==(const GpuObjectCounts&) const = default;
};

class GpuObjects {
public:
    // Objects of a context that is gone are not counted.
    static GpuObjectCounts Live();

    // --- for the objects that own them ---
    enum class Kind { Texture, Program, Mesh, Target };
    static void Made(Kind kind);
    static void Deleted(Kind kind);
};

}  // namespace Engine

#include "engine/render/GpuObjects.hpp"

#include "engine/render/Window.hpp"

namespace Engine {
namespace {

struct Tally {
    uint64_t generation = 0;
    GpuObjectCounts counts;
};

// GL is used from the main thread only.
GpuObjectCounts& Current() {
    static Tally tally;
    // A new context starts with nothing: the objects of the old one went with it.
    if (tally.generation != Window::contextGeneration()) {
        tally.generation = Window::contextGeneration();
        tally.counts = {};
    }
    return tally.counts;
}

int& Slot(GpuObjectCounts& c, GpuObjects::Kind kind) {
    switch (kind) {
        case GpuObjects::Kind::Texture: return c.textures;
        case GpuObjects::Kind::Program: return c.programs;
        case GpuObjects::Kind::Mesh: return c.meshes;
        case GpuObjects::Kind::Target: break;
    }
    return c.targets;
}

}  // namespace

GpuObjectCounts GpuObjects::Live() { return Current(); }

void GpuObjects::Made(Kind kind) { ++Slot(Current(), kind); }

void GpuObjects::Deleted(Kind kind) { --Slot(Current(), kind); }

}  // namespace Engine

#pragma once
// A running hash of everything a frame would draw: who draws, where, with which material,
// mesh and texture versions. Two equal digests mean the frame would equal the one on screen,
// so the main loop may keep that one instead of drawing it again.
#include <atomic>
#include <cstdint>
#include <cstring>

namespace Engine {

// A number never handed out before, for the versions of materials, meshes and textures: a
// thing made at the address of one that is gone can never look like it.
namespace detail {
inline std::atomic<uint64_t> renderSerial{1};
}
inline uint64_t NextRenderSerial() { return detail::renderSerial.fetch_add(1, std::memory_order_relaxed); }
// Moves on with every change of a material, mesh or texture anywhere.
inline uint64_t CurrentRenderSerial() { return detail::renderSerial.load(std::memory_order_relaxed); }

class RenderDigest {
public:
    void Mix(uint64_t v) { h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2); }
    void Mix(const void* p) { Mix(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void Mix(float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        Mix(static_cast<uint64_t>(u));
    }
    void Mix(bool b) { Mix(static_cast<uint64_t>(b ? 1 : 0)); }
    void Mix(int v) { Mix(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    void Mix(unsigned v) { Mix(static_cast<uint64_t>(v)); }
    // What cannot say whether it changed: the frame must be drawn.
    void MixUnknown() { Mix(NextRenderSerial()); }
    // Everything mixed so far is hidden by what comes next (an opaque cover over the screen).
    void Restart() { h_ = kSeed; }

    uint64_t value() const { return h_; }

private:
    static constexpr uint64_t kSeed = 1469598103934665603ull;
    uint64_t h_ = kSeed;
};

}  // namespace Engine

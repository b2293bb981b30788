#pragma once
// A running hash of everything a frame would draw: who draws, where, with which material,
// mesh and texture versions. Two equal digests mean the frame would equal the one on screen,
// so the main loop may keep that one instead of drawing it again.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Engine {

// A number never handed out before, for the versions of materials, meshes and textures: a
// thing made at the address of one that is gone can never look like it.
namespace detail {
inline std::atomic<uint64_t> renderSerial{1};
}
inline uint64_t NextRenderSerial() { return detail::renderSerial.fetch_add(1, std::memory_order_relaxed); }
// Moves on with every change of a material, mesh or texture anywhere.
inline uint64_t CurrentRenderSerial() { return detail::renderSerial.load(std::memory_order_relaxed); }

// A part of the frame and where on screen it draws, for redrawing only what changed: in
// drawable pixels with the origin at the bottom left, [x0, x1) x [y0, y1).
struct ScreenRegion {
    uint64_t key = 0;        // who draws it, the same from frame to frame
    uint64_t value = 0;      // what it draws
    bool whole = true;       // it may reach anywhere on screen
    bool screenOnly = true;  // false: it draws into an offscreen target (shown above any cover)
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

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
    void Restart() {
        h_ = kSeed;
        ++restarts_;
        if (regions_) std::erase_if(*regions_, [](const ScreenRegion& r) { return r.screenOnly; });
    }

    // Where the parts of the frame draw, when the caller asks for them.
    void RecordRegions(std::vector<ScreenRegion>* regions) { regions_ = regions; }
    bool recordsRegions() const { return regions_ != nullptr; }
    void AddRegion(const ScreenRegion& region) {
        if (regions_) regions_->push_back(region);
    }

    // What a cover cannot hide (what goes into offscreen targets, shown above the cover).
    void MixKept(uint64_t v) { kept_ ^= v + 0x9e3779b97f4a7c15ull + (kept_ << 6) + (kept_ >> 2); }

    uint64_t value() const { return kept_ == kSeed ? h_ : h_ ^ (kept_ * 0xff51afd7ed558ccdull); }
    int restarts() const { return restarts_; }

private:
    static constexpr uint64_t kSeed = 1469598103934665603ull;
    uint64_t h_ = kSeed;
    uint64_t kept_ = kSeed;
    int restarts_ = 0;
    std::vector<ScreenRegion>* regions_ = nullptr;
};

}  // namespace Engine

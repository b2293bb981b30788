#include "engine/ui/GlyphAtlas.hpp"

#include <algorithm>

namespace Engine::UI {
namespace {
std::vector<GlyphAtlas*>& Registry() {
    static std::vector<GlyphAtlas*> list;
    return list;
}
constexpr int kGap = 1;  // keeps bilinear sampling from reaching a neighbour
}  // namespace

GlyphAtlas::GlyphAtlas() { Registry().push_back(this); }

GlyphAtlas::~GlyphAtlas() {
    auto& l = Registry();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

GlyphAtlas::Slot GlyphAtlas::Add(int width, int height, const uint8_t* alpha, int pitch) {
    Slot slot;
    if (width <= 0 || height <= 0 || width + kGap > kPageSize || height + kGap > kPageSize) return slot;
    auto fits = [&](Page& p) {
        if (p.cursorX + width + kGap > kPageSize) {
            // Next shelf.
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        return p.shelfY + std::max(p.shelfHeight, height + kGap) <= kPageSize;
    };
    if (pages_.empty() || !fits(pages_.back())) {
        Page p;
        p.texture = std::make_shared<Texture2D>(kPageSize, kPageSize);
        p.texture->SetName("glyph atlas");
        p.pixels.assign(static_cast<size_t>(kPageSize) * kPageSize, Color32(255, 255, 255, 0));
        pages_.push_back(std::move(p));
    }
    Page& p = pages_.back();
    slot.page = static_cast<int>(pages_.size()) - 1;
    slot.x = p.cursorX;
    slot.y = p.shelfY;
    slot.width = width;
    slot.height = height;
    for (int row = 0; row < height; ++row) {
        // Source rows run top to bottom, texture rows bottom to top.
        const uint8_t* src = alpha + static_cast<size_t>(row) * static_cast<size_t>(pitch);
        Color32* dst = p.pixels.data() + static_cast<size_t>(slot.y + height - 1 - row) * kPageSize + slot.x;
        for (int x = 0; x < width; ++x) dst[x].a = src[x];
    }
    p.cursorX += width + kGap;
    p.shelfHeight = std::max(p.shelfHeight, height + kGap);
    p.dirty = true;
    return slot;
}

Rect GlyphAtlas::UvOf(const Slot& s) const {
    const float k = 1.0f / static_cast<float>(kPageSize);
    return {static_cast<float>(s.x) * k, static_cast<float>(s.y) * k, static_cast<float>(s.width) * k,
            static_cast<float>(s.height) * k};
}

void GlyphAtlas::Flush() {
    for (Page& p : pages_)
        if (p.dirty) {
            p.texture->SetPixels32(p.pixels);
            p.dirty = false;
        }
}

void GlyphAtlas::FlushAll() {
    for (GlyphAtlas* a : Registry()) a->Flush();
}

}  // namespace Engine::UI

#pragma once
// Textures that rendered text is packed into, row by row, white with the coverage in alpha.
// Pixels are written in memory and uploaded once per frame, before the canvases draw.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Texture2D.hpp"

namespace Engine::UI {

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    struct Slot {
        int page = -1;
        int x = 0, y = 0, width = 0, height = 0;  // pixels, y from the bottom
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Copies a coverage image (rows top to bottom, `pitch` bytes a row) in; page -1 when it
    // does not fit on a page at all.
    Slot Add(int width, int height, const uint8_t* alpha, int pitch);
    const std::shared_ptr<Texture2D>& page(int index) const { return pages_[static_cast<size_t>(index)].texture; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    Rect UvOf(const Slot& s) const;

    // Uploads the pages written since the last call.
    void Flush();
    // Every atlas (the UI renderer flushes them before drawing).
    static void FlushAll();

private:
    struct Page {
        std::shared_ptr<Texture2D> texture;
        std::vector<Color32> pixels;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;  // shelves grow from the bottom row up
        bool dirty = false;
    };
    std::vector<Page> pages_;
};

}  // namespace Engine::UI

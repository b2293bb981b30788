#pragma once
// Textures that glyphs are packed into, row by row, white with the coverage in alpha (one
// channel in memory and on the GPU). Pixels are written in memory; before the canvases draw,
// only the rows written since the last upload go to the GPU.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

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
    std::shared_ptr<Texture> page(int index) const;
    int pageCount() const { return static_cast<int>(pages_.size()); }
    Rect UvOf(const Slot& s) const;
    // The pixel at (x, y) of a page, rows from the bottom (tests).
    Color32 PixelAt(int page, int x, int y) const;

    // Uploads the rows written since the last call.
    void Flush();
    // Every atlas (the UI renderer flushes them before drawing).
    static void FlushAll();

    class PageTexture;

private:
    struct Page {
        std::shared_ptr<PageTexture> texture;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;  // shelves grow from the bottom row up
    };
    std::vector<Page> pages_;
};

}  // namespace Engine::UI

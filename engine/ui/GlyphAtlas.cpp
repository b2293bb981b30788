/*
 * Packs glyph coverage into square pages in shelves and sends changed rows to the GPU. Add writes
 * to memory only and widens the page's band of waiting rows; Flush later binds the pages whose
 * band is not empty, and Prepare uploads that band. Each atlas enters itself in a shared registry
 * for its lifetime, which is how FlushAll reaches them all. Uploading needs a current GL context,
 * adding does not.
 */
#include "engine/ui/GlyphAtlas.hpp"

#include <GLES3/gl3.h>

#include <algorithm>

namespace Engine::UI {
namespace {
std::vector<GlyphAtlas*>& Registry() {
    static std::vector<GlyphAtlas*> list;
    return list;
}
constexpr int kGap = 1;  // keeps bilinear sampling from reaching a neighbour
}  // namespace

// A page keeps its pixels and the band of rows written since its last upload, so a new glyph
// costs the upload of its shelf, not of the whole page.
class GlyphAtlas::PageTexture : public Texture {
public:
    PageTexture() {
        width_ = height_ = kPageSize;
        alpha.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
        SetName("glyph atlas");
    }

    // One band covers everything written: rows 0 to 20 and then 40 to 60 leave 0 to 60 waiting,
    // the untouched rows between included.
    void MarkRows(int y0, int y1) {
        dirtyY0 = std::min(dirtyY0, y0);
        dirtyY1 = std::max(dirtyY1, y1);
        MarkContentChanged();
    }
    bool dirty() const { return dirtyY1 > dirtyY0; }

    // Coverage only: the GPU texture has one channel too, and reads it as white with that alpha.
    std::vector<uint8_t> alpha;
    int dirtyY0 = 0, dirtyY1 = kPageSize;  // rows [y0, y1) wait for upload

protected:
    bool Prepare() override {
        const bool fresh = handle() == 0;
        // On failure the band is left as it is, so the page stays dirty and the next flush tries
        // again.
        if (fresh && !MakeHandle()) return false;
        glBindTexture(GL_TEXTURE_2D, handle());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A new texture has no storage yet, so the whole page goes up, whatever the band says.
        if (fresh) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        } else if (dirty()) {
            // Rows are sent at full page width, so the source is one unbroken block starting at
            // dirtyY0 times 1024 bytes.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyY0, kPageSize, dirtyY1 - dirtyY0, GL_RED, GL_UNSIGNED_BYTE,
                            alpha.data() + static_cast<size_t>(dirtyY0) * kPageSize);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // The empty band is stored inside out, so that the min and max in MarkRows take over
        // exactly the next rows written.
        dirtyY0 = kPageSize;
        dirtyY1 = 0;
        return true;
    }
};

GlyphAtlas::GlyphAtlas() { Registry().push_back(this); }

GlyphAtlas::~GlyphAtlas() {
    auto& l = Registry();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// The index is not checked and must lie below pageCount(); a slot with page -1 has no page to ask
// for.
std::shared_ptr<Texture> GlyphAtlas::page(int index) const { return pages_[static_cast<size_t>(index)].texture; }

GlyphAtlas::Slot GlyphAtlas::Add(int width, int height, const uint8_t* alpha, int pitch) {
    Slot slot;
    // With the gap of 1, the largest image that fits is 1023 by 1023.
    if (width <= 0 || height <= 0 || width + kGap > kPageSize || height + kGap > kPageSize) return slot;
    // Opens the next shelf when the row is full: at cursor 1000 a width of 30 needs 1031 of 1024
    // pixels. The page is changed even if the answer is no, which does not matter because only the
    // last page receives glyphs.
    auto fits = [&](Page& p) {
        if (p.cursorX + width + kGap > kPageSize) {
            // Next shelf.
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        // A taller glyph may still raise the current shelf, as nothing has been placed above it
        // yet.
        return p.shelfY + std::max(p.shelfHeight, height + kGap) <= kPageSize;
    };
    if (pages_.empty() || !fits(pages_.back())) {
        Page p;
        p.texture = std::make_shared<PageTexture>();
        pages_.push_back(std::move(p));
    }
    Page& p = pages_.back();
    slot.page = static_cast<int>(pages_.size()) - 1;
    slot.x = p.cursorX;
    slot.y = p.shelfY;
    slot.width = width;
    slot.height = height;
    std::vector<uint8_t>& pixels = p.texture->alpha;
    for (int row = 0; row < height; ++row) {
        // Source rows run top to bottom, texture rows bottom to top.
        const uint8_t* src = alpha + static_cast<size_t>(row) * static_cast<size_t>(pitch);
        // For a slot at y 0 with height 3, source row 0 lands in texture row 2.
        uint8_t* dst = pixels.data() + static_cast<size_t>(slot.y + height - 1 - row) * kPageSize + slot.x;
        std::copy(src, src + width, dst);
    }
    p.texture->MarkRows(slot.y, slot.y + height);
    p.cursorX += width + kGap;
    p.shelfHeight = std::max(p.shelfHeight, height + kGap);
    return slot;
}

Rect GlyphAtlas::UvOf(const Slot& s) const {
    // Scales pixels to the 0 to 1 range of the page: x = 256 gives 0.25.
    const float k = 1.0f / static_cast<float>(kPageSize);
    return {static_cast<float>(s.x) * k, static_cast<float>(s.y) * k, static_cast<float>(s.width) * k,
            static_cast<float>(s.height) * k};
}

Color32 GlyphAtlas::PixelAt(int page, int x, int y) const {
    // Anything outside, page -1 included, reads as fully transparent.
    if (page < 0 || page >= pageCount() || x < 0 || y < 0 || x >= kPageSize || y >= kPageSize)
        return Color32(0, 0, 0, 0);
    return Color32(
        255, 255, 255,
        pages_[static_cast<size_t>(page)].texture->alpha[static_cast<size_t>(y) * kPageSize + static_cast<size_t>(x)]);
}

void GlyphAtlas::Flush() {
    for (Page& p : pages_)
        if (p.texture->dirty()) p.texture->Bind(0);
}

void GlyphAtlas::FlushAll() {
    for (GlyphAtlas* a : Registry()) a->Flush();
}

}  // namespace Engine::UI

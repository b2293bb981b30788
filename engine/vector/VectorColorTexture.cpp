/*
 * Keeps the colours in an array on the CPU and copies them to a GL texture when Prepare runs. Set
 * widens one range that spans the changed entries, and Prepare sends that range, or the whole
 * array after a Reset or when the texture has no handle yet. Prepare then empties the range, so a
 * draw with no changes uploads nothing.
 */
#include "engine/vector/VectorColorTexture.hpp"

#include <GLES3/gl3.h>

#include <algorithm>

namespace Engine {

VectorColorTexture::VectorColorTexture(int entryCount) {
    SetName("VectorColors");
    SetFilterMode(FilterMode::Point);
    Reset(entryCount);
}

VectorColorTexture::~VectorColorTexture() = default;

void VectorColorTexture::Reset(int count, Color32 fill) {
    count_ = std::max(count, 0);
    width_ = kWidth;
    // Rounds up to whole rows and keeps at least one: 0 or 256 entries give 1 row, 257 give 2.
    height_ = std::max(1, (count_ + kWidth - 1) / kWidth);
    entries_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
    whole_ = true;
    dirtyLow_ = 1;
    dirtyHigh_ = 0;
    DeleteHandle();
    MarkContentChanged();
}

void VectorColorTexture::Set(int index, Color32 color) {
    if (index < 0 || index >= count_) return;
    Color32& e = entries_[static_cast<size_t>(index)];
    if (e == color) return;
    e = color;
    MarkContentChanged();
    if (dirtyLow_ > dirtyHigh_) {
        dirtyLow_ = dirtyHigh_ = index;
    } else {
        // Changes at 3 and 900 make the range 3 to 900, and the unchanged entries between them are
        // sent too.
        dirtyLow_ = std::min(dirtyLow_, index);
        dirtyHigh_ = std::max(dirtyHigh_, index);
    }
}

Color32 VectorColorTexture::Get(int index) const {
    if (index < 0 || index >= count_) return Color32(0, 0, 0, 0);
    return entries_[static_cast<size_t>(index)];
}

void VectorColorTexture::UploadRange(int low, int high) {
    // At most three calls: the tail of the first row, whole rows, the head of the last row.
    while (low <= high) {
        const int row = low / kWidth, column = low % kWidth;
        int span;
        // For 250 to 1000, 6 texels finish row 0, two whole rows cover 256 to 767, and 233 texels
        // start row 3.
        if (column == 0 && high - low + 1 >= kWidth) {
            const int rows = (high - low + 1) / kWidth;
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, kWidth, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                            entries_.data() + static_cast<size_t>(low));
            span = rows * kWidth;
        } else {
            span = std::min(high - low + 1, kWidth - column);
            glTexSubImage2D(GL_TEXTURE_2D, 0, column, row, span, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                            entries_.data() + static_cast<size_t>(low));
        }
        uploadedEntries_ += static_cast<uint64_t>(span);
        ++uploads_;
        low += span;
    }
}

bool VectorColorTexture::Prepare() {
    const bool fresh = handle() == 0;
    if (fresh && !MakeHandle()) return false;
    glBindTexture(GL_TEXTURE_2D, handle());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (fresh || whole_) {
        // A new context loses the texture with it: everything goes up again.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, entries_.data());
        // Counts the real entries, not the padding that goes up with them.
        uploadedEntries_ += static_cast<uint64_t>(count_);
        ++uploads_;
    } else if (dirtyLow_ <= dirtyHigh_) {
        UploadRange(dirtyLow_, dirtyHigh_);
    }
    // A failed MakeHandle returns before this point, so the pending changes wait for a later call.
    whole_ = false;
    dirtyLow_ = 1;
    dirtyHigh_ = 0;
    return true;
}

}  // namespace Engine

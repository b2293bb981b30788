#pragma once
// The fill colours of a picture's shapes as a small RGBA8 texture, one texel per shape, rows of
// kWidth texels. The vector shader looks its colour up by shape index, so a colour change is
// one texel rewritten: only the range of entries changed since the last upload is sent.
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

namespace Engine {

class VectorColorTexture : public Texture {
public:
    static constexpr int kWidth = 256;

    explicit VectorColorTexture(int entryCount = 0);
    ~VectorColorTexture() override;

    int entryCount() const { return count_; }
    // Resizes to `count` entries, all `fill`; everything is uploaded again.
    void Reset(int count, Color32 fill = Color32(255, 255, 255, 255));
    // Marks the entry for upload only when it really changes. Out-of-range indices are ignored.
    void Set(int index, Color32 color);
    Color32 Get(int index) const;

    // Entries sent to the GPU so far (a whole texture counts every entry), and upload calls.
    uint64_t uploadedEntryCount() const { return uploadedEntries_; }
    uint64_t uploadCount() const { return uploads_; }
    bool hasPendingUpload() const { return dirtyLow_ <= dirtyHigh_ || whole_; }

protected:
    bool Prepare() override;

private:
    void UploadRange(int low, int high);

    std::vector<Color32> entries_;  // padded to whole rows
    int count_ = 0;
    int dirtyLow_ = 1;  // empty while low > high
    int dirtyHigh_ = 0;
    bool whole_ = true;
    uint64_t uploadedEntries_ = 0;
    uint64_t uploads_ = 0;
};

}  // namespace Engine

#pragma once
// An image texture whose pixels stay readable in memory. Pixel rows run bottom to top, as
// texture coordinates do (GetPixel(0, 0) is the bottom-left pixel); PNG files and Images run
// top to bottom and are turned over on the way in and out. Changes upload at the next draw.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Texture.hpp"

namespace Engine {

class Texture2D : public Texture {
public:
    // Transparent black.
    Texture2D(int width, int height);
    ~Texture2D() override;

    // PNG (or any format stb_image reads). A missing or broken file logs one error naming it
    // and gives null.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);
    // For what is only ever drawn: reads the file's size now and its pixels at the first draw,
    // so a sprite that is never shown costs no memory. A file that is missing or not an image
    // now gives null; one that breaks later logs once and draws nothing.
    static std::shared_ptr<Texture2D> LoadFromFileWhenDrawn(const std::string& path);
    // `name` stands for the bytes in the error line (a URL, a file name).
    static std::shared_ptr<Texture2D> LoadFromBytes(std::string_view bytes, std::string_view name);
    // Grey, RGB or RGBA images; null for an empty one.
    static std::shared_ptr<Texture2D> FromImage(const Image& image);
    // One white pixel: what a material samples where it has no texture.
    static const std::shared_ptr<Texture2D>& whiteTexture();

    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // One per pixel, rows bottom to top; false (and nothing changes) on a size mismatch.
    bool SetPixels32(std::vector<Color32> pixels);
    // Raw RGBA bytes, rows bottom to top.
    bool LoadRawTextureData(std::span<const uint8_t> rgba);
    // Clamped to the edges; transparent black for an empty texture.
    Color32 GetPixel(int x, int y) const;

    // RGBA PNG bytes; empty for an empty texture.
    std::string EncodeToPNG() const;

    // Frees the GPU texture and the pixels; the texture is empty afterwards.
    void Destroy();
    // For what is only ever drawn (previews, line art, UI sprites): the pixels in memory are
    // freed once they are on the GPU. Reading them back gives nothing afterwards, and a new GL
    // context would find the texture empty, unless it can be made again: loaded from a file
    // (read again), or given `remake` (a texture of the same size with the same pixels).
    using Remake = std::function<std::shared_ptr<Texture2D>()>;
    void MakeNoLongerReadable(Remake remake = {}) {
        keepPixels_ = false;
        if (remake) remake_ = std::move(remake);
    }
    bool isReadable() const { return keepPixels_ || dirty_; }
    // For what is drawn only through a shader that reads the red channel (a distance field):
    // the GPU keeps that channel alone, a quarter of the memory. Set before the first draw.
    void KeepRedChannelOnly() { redOnly_ = true; }

protected:
    bool Prepare() override;

private:
    std::vector<Color32> pixels_;
    bool dirty_ = true;
    bool keepPixels_ = true;
    bool redOnly_ = false;
    Remake remake_;
    // What the GPU texture was made as: its later uploads must match.
    bool uploadedRed_ = false;
};

}  // namespace Engine

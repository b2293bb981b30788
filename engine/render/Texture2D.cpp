/*
 * Keeps an image in memory as Color32 rows and copies it to a GLES texture when it is next drawn.
 * FromImage and the setters fill pixels_ and leave dirty_ set, which tells Prepare to upload. With
 * keepPixels_ off, Prepare frees the pixels after the upload, and remake_ is then the way to get
 * them back for a new GL handle. Prepare makes GL calls, so it needs a current context.
 */
#include "engine/render/Texture2D.hpp"

#include <GLES3/gl3.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/render/ImageDecode.hpp"
#include "engine/render/Png.hpp"

namespace Engine {

Texture2D::Texture2D(int width, int height) {
    // A negative size becomes 0, as the cast to size_t would turn it into a huge pixel count.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0));
}

Texture2D::~Texture2D() = default;

namespace {
// At most `limit` bytes from the start of the file.
bool ReadFile(const std::string& path, std::string& out, size_t limit = std::string::npos) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogError("Texture2D: cannot read \"" + path + "\": " + std::strerror(errno));
        return false;
    }
    if (limit == std::string::npos) {
        std::ostringstream bytes;
        bytes << in.rdbuf();
        out = std::move(bytes).str();
    } else {
        out.resize(limit);
        in.read(out.data(), static_cast<std::streamsize>(limit));
        out.resize(static_cast<size_t>(in.gcount()));
    }
    // A file shorter than `limit` ends the read with the eof and fail bits set, which is no error
    // here: gcount has cut `out` to what was read. Just the bad bit counts as a failed read.
    if (in.bad()) {
        LogError("Texture2D: cannot read \"" + path + "\"");
        return false;
    }
    return true;
}
}  // namespace

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    std::string bytes;
    if (!ReadFile(path, bytes)) return nullptr;
    auto texture = LoadFromBytes(bytes, path);
    // The lambda holds the path and not the texture, so the texture does not own itself and can be
    // freed.
    if (texture) texture->remake_ = [path] { return LoadFromFile(path); };
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFileWhenDrawn(const std::string& path) {
    // The size is in the file's head (a PNG's first chunk); the pixels are read at the first draw.
    constexpr size_t kHead = 64 * 1024;
    std::string bytes;
    if (!ReadFile(path, bytes, kHead)) return nullptr;
    int width = 0, height = 0;
    std::string error;
    bool sized = ReadImageSize(bytes, width, height, error);
    // A head of exactly 65536 bytes may be cut off before the size, so the whole file is tried; a
    // shorter head was already the whole file.
    if (!sized && bytes.size() == kHead) sized = ReadFile(path, bytes) && ReadImageSize(bytes, width, height, error);
    if (!sized) {
        LogError("Texture2D: \"" + path + "\" is not a readable image: " + error);
        return nullptr;
    }
    // Made as 0 x 0 so that no pixels are allocated, then given its real size. Prepare calls
    // remake_ when it finds a size but no pixels and no handle.
    auto texture = std::make_shared<Texture2D>(0, 0);
    texture->width_ = width;
    texture->height_ = height;
    texture->SetName(path);
    texture->keepPixels_ = false;
    texture->dirty_ = false;
    texture->remake_ = [path] { return LoadFromFile(path); };
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromBytes(std::string_view bytes, std::string_view name) {
    Image image;
    std::string error;
    if (!Png::Decode(bytes, image, error)) {
        LogError("Texture2D: \"" + std::string(name) + "\" is not a readable image: " + error);
        return nullptr;
    }
    auto texture = FromImage(image);
    if (texture) texture->SetName(std::string(name));
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::FromImage(const Image& image) {
    if (image.empty() || image.channels < 1 || image.channels > 4) return nullptr;
    const size_t w = static_cast<size_t>(image.width), h = static_cast<size_t>(image.height);
    const size_t c = static_cast<size_t>(image.channels);
    if (image.pixels.size() < w * h * c) return nullptr;
    auto texture = std::make_shared<Texture2D>(image.width, image.height);
    for (size_t y = 0; y < h; ++y) {
        // With h = 3, row y = 0 is read from source row 2, and y = 2 from source row 0.
        const uint8_t* src = image.pixels.data() + (h - 1 - y) * w * c;
        Color32* dst = texture->pixels_.data() + y * w;
        for (size_t x = 0; x < w; ++x, src += c) {
            switch (c) {
                case 1: dst[x] = Color32(src[0], src[0], src[0], 255); break;
                case 2: dst[x] = Color32(src[0], src[0], src[0], src[1]); break;
                case 3: dst[x] = Color32(src[0], src[1], src[2], 255); break;
                default: dst[x] = Color32(src[0], src[1], src[2], src[3]); break;
            }
        }
    }
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->SetPixels32({Color32(255, 255, 255, 255)});
        t->SetName("white");
        return t;
    }();
    return white;
}

bool Texture2D::SetPixels32(std::vector<Color32> pixels) {
    if (pixels.size() != pixels_.size()) {
        LogError("Texture2D '" + name() + "': SetPixels32 needs " + std::to_string(pixels_.size()) + " pixels, got " +
                 std::to_string(pixels.size()));
        return false;
    }
    pixels_ = std::move(pixels);
    dirty_ = true;
    MarkContentChanged();
    return true;
}

bool Texture2D::LoadRawTextureData(std::span<const uint8_t> rgba) {
    if (rgba.size() != pixels_.size() * 4) {
        LogError("Texture2D '" + name() + "': LoadRawTextureData needs " + std::to_string(pixels_.size() * 4) +
                 " bytes, got " + std::to_string(rgba.size()));
        return false;
    }
    // Copies straight over the Color32 array, which relies on a Color32 being four bytes in r, g,
    // b, a order.
    if (!rgba.empty()) std::memcpy(pixels_.data(), rgba.data(), rgba.size());
    dirty_ = true;
    MarkContentChanged();
    return true;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // Tests the pixels and not the size, since width_ stays set after Prepare has let the pixels
    // go.
    if (pixels_.empty()) return Color32(0, 0, 0, 0);
    // With width_ 4, x = 7 reads column 3 and x = -2 reads column 0.
    x = Mathf::Clamp(x, 0, width_ - 1);
    y = Mathf::Clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

std::string Texture2D::EncodeToPNG() const {
    if (pixels_.empty()) return {};
    Image image;
    image.width = width_;
    image.height = height_;
    image.channels = 4;
    image.pixels.resize(pixels_.size() * 4);
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(image.pixels.data() + static_cast<size_t>(height_ - 1 - y) * rowBytes,
                    pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_), rowBytes);
    return Png::Encode(image);
}

void Texture2D::Destroy() {
    DeleteHandle();
    pixels_.clear();
    pixels_.shrink_to_fit();
    // With width_ at 0, Prepare neither calls remake_ nor takes the uploaded path, so the texture
    // stays empty though remake_ is kept.
    width_ = height_ = 0;
    dirty_ = true;
    MarkContentChanged();
}

bool Texture2D::Prepare() {
    const bool fresh = handle() == 0;
    // Uploaded and let go: the GPU copy is all there is.
    if (!keepPixels_ && pixels_.empty() && !fresh && width_ > 0) {
        glBindTexture(GL_TEXTURE_2D, handle());
        return true;
    }
    if (fresh && pixels_.empty() && !keepPixels_ && width_ > 0 && remake_) {
        // The first draw of a texture read when drawn, or a new context after the pixels were
        // let go.
        auto again = remake_();
        // A remade texture of another size counts as a failure: the upload below hands width_ and
        // height_ to GL with these pixels, so 64 x 64 pixels in place of 128 x 128 would be read
        // past their end.
        if (again && again->width_ == width_ && again->height_ == height_) {
            pixels_ = std::move(again->pixels_);
            dirty_ = true;
        } else {
            // It would fail the same way every frame: said once (by the load), then left empty.
            remake_ = nullptr;
        }
    }
    if (pixels_.empty()) return false;
    if (fresh && !MakeHandle()) return false;
    glBindTexture(GL_TEXTURE_2D, handle());
    if (fresh || dirty_) {
        // The format is settled when the storage is made, so a later KeepRedChannelOnly takes
        // effect with the next handle.
        if (fresh) uploadedRed_ = redOnly_;
        if (uploadedRed_) {
            std::vector<uint8_t> red(pixels_.size());
            for (size_t i = 0; i < red.size(); ++i) red[i] = pixels_[i].r;
            // Red rows are packed at one byte a pixel. Under an alignment of 4, GL would take a
            // row of 5 pixels as 8 bytes, skewing the image and reading past the buffer.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            if (fresh)
                glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, red.data());
            else
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RED, GL_UNSIGNED_BYTE, red.data());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        } else {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            if (fresh)
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
            else
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        }
        dirty_ = false;
        // GL has copied the pixels by the time the upload call returns, so they can be freed here.
        if (!keepPixels_) {
            pixels_.clear();
            pixels_.shrink_to_fit();
        }
    }
    return true;
}

}  // namespace Engine

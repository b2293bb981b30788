/*
 * Turns a PNG into a centred sprite with a matching material. The path overload only reads the
 * file and hands its bytes on, so both entry points share one set of checks. A failure returns
 * early with `error` filled and the sprite and material still null.
 */
#include "engine/vector/RasterFrontSprite.hpp"

#include <algorithm>

#include "engine/render/DistanceFieldShader.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/vector/SdfPng.hpp"

namespace Engine {

RasterFrontSprite LoadRasterFrontSprite(const std::string& path) {
    FileData read = ReadFile(path);
    if (!read) {
        RasterFrontSprite out;
        out.error = read.error;
        return out;
    }
    return LoadRasterFrontSpriteFromBytes(*read.bytes, path);
}

RasterFrontSprite LoadRasterFrontSpriteFromBytes(std::string_view pngBytes, std::string_view name) {
    RasterFrontSprite out;
    const SdfPngInfo info = ReadSdfPngInfo(pngBytes);
    Image image;
    std::string why;
    // A failed header read skips the decode, so the message takes `info.error` then and `why`
    // otherwise.
    if (!info.ok() || !Png::Decode(pngBytes, image, why)) {
        out.error =
            "raster front \"" + std::string(name) + "\" is not a readable PNG: " + (info.ok() ? why : info.error);
        return out;
    }
    auto texture = Texture2D::FromImage(image);
    if (!texture) {
        out.error = "raster front \"" + std::string(name) + "\" is empty";
        return out;
    }
    texture->SetName(std::string(name));
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->SetFilterMode(FilterMode::Bilinear);
    // A 2000x1000 image gets 200 pixels per unit and so measures 10 by 5 units.
    const float ppu = static_cast<float>(std::max(image.width, image.height)) / 10.0f;
    out.sprite = Sprite::Create(texture, Rect(0, 0, static_cast<float>(image.width), static_cast<float>(image.height)),
                                {0.5f, 0.5f}, ppu);
    // A marked PNG whose spread is zero or less draws as an ordinary image.
    out.isDistanceField = info.isDistanceField && info.spread > 0.0f;
    if (out.isDistanceField) texture->KeepRedChannelOnly();
    out.material =
        out.isDistanceField ? DistanceFieldShader::CreateMaterial(info.spread) : SpriteRenderer::defaultMaterial();
    return out;
}

}  // namespace Engine

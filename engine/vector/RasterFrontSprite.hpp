#pragma once
// A picture's raster front image ("_raster_front.png") as a sprite that lines up with the
// picture's regions: pixels per unit = the longer side / 10, pivot at the centre, so it sits on
// the picture's origin. A PNG marked as a distance field draws through "Sprites/DistanceField"
// (black ink unless the material's "_Color" says otherwise); any other image draws as an
// ordinary sprite with the shared "Sprites/Default" material.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"

namespace Engine {

struct RasterFrontSprite {
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Material> material;
    bool isDistanceField = false;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

RasterFrontSprite LoadRasterFrontSprite(const std::string& path);
// `name` stands for the bytes in error messages.
RasterFrontSprite LoadRasterFrontSpriteFromBytes(std::string_view pngBytes, std::string_view name);

}  // namespace Engine

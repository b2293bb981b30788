/*
 * Parses backColorStr afresh on every call, so a changed string takes effect at once and nothing
 * needs to be kept in step.
 */
#include "app/core/Struct/Item.hpp"

#include "engine/storage/ColorUtility.hpp"

namespace Tintora::Struct {

Engine::Color32 Item::backColor() const {
    Engine::Color color = Engine::Color::black();
    if (!Engine::ColorUtility::TryParseHtmlString(backColorStr, color)) return Engine::Color32(0, 0, 0, 255);
    return Engine::Color32(color);
}

}  // namespace Tintora::Struct

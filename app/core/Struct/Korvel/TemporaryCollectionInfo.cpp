/*
 * Turns the colour texts of both info classes into colours and keeps each result. The getters pass
 * their own cache and text to Cached, which fills the cache on the first call. A text must
 * therefore be set before its getter is first called, as a later change to it does not alter the
 * colour returned.
 */
#include "app/core/Struct/Korvel/TemporaryCollectionInfo.hpp"

#include "app/core/Struct/Korvel/CollectionInfo.hpp"
#include "engine/storage/ColorUtility.hpp"

namespace Tintora::Struct::Korvel {

Engine::Color32 ParseCollectionColor(const std::string& text) {
    Engine::Color color = Engine::Color::white();
    // Returns white directly, so nothing a failed parse may have written to color is used.
    if (!Engine::ColorUtility::TryParseHtmlString(text, color)) return Engine::Color32(255, 255, 255, 255);
    return Engine::Color32(color);
}

namespace {
Engine::Color32 Cached(std::optional<Engine::Color32>& cache, const std::string& text) {
    // The white fallback is stored too, so a bad text is not parsed again.
    if (!cache) cache = ParseCollectionColor(text);
    return *cache;
}
}  // namespace

Engine::Color32 TemporaryCollectionInfo::LeftSubstrateColor() const {
    return Cached(_leftSubstrateColor, leftSubstrateStr);
}
Engine::Color32 TemporaryCollectionInfo::RightSubstrateColor() const {
    return Cached(_rightSubstrateColor, rightSubstrateStr);
}
Engine::Color32 TemporaryCollectionInfo::LeftFrameColor() const { return Cached(_leftFrameColor, leftFrameStr); }
Engine::Color32 TemporaryCollectionInfo::RightFrameColor() const { return Cached(_rightFrameColor, rightFrameStr); }
Engine::Color32 TemporaryCollectionInfo::LeftTextColor() const { return Cached(_leftTextColor, leftTextStr); }
Engine::Color32 TemporaryCollectionInfo::RightTextColor() const { return Cached(_rightTextColor, rightTextStr); }

Engine::Color32 CollectionInfo::FromColor() const { return Cached(_fromColor, leftColorStr); }
Engine::Color32 CollectionInfo::ToColor() const { return Cached(_toColor, rightColorStr); }

}  // namespace Tintora::Struct::Korvel

/*
 * Models undo as a list of taps with an index: taps up to currentTapId are applied, later ones
 * wait for redo. Undo and redo move the index and set the layer's colour from the taps, while a
 * new tap cuts off the waiting ones. Each of these steps also appends to userActions, so that log
 * keeps even what the tap list has dropped. Validate checks that the indices in a record fit
 * together.
 */
#include "app/coloring/Model/FreeMode/FreeModePreservationData.hpp"

#include <algorithm>

namespace Tintora::Coloring {

// A negative count gives an empty list instead of wrapping to a huge size.
FreeModePreservationData::FreeModePreservationData(int layersCount)
    : colors(static_cast<size_t>(std::max(layersCount, 0)), GradientColor::White()) {}

GradientColor FreeModePreservationData::lastColor() const {
    if (currentTapId < 0 || currentTapId >= static_cast<int>(taps.size())) return GradientColor::White();
    return taps[static_cast<size_t>(currentTapId)].color;
}

void FreeModePreservationData::SetLayerColor(int layerId, GradientColor color) {
    if (layerId >= 0 && static_cast<size_t>(layerId) < colors.size()) colors[static_cast<size_t>(layerId)] = color;
}

void FreeModePreservationData::MarkAsColored(GradientColor color, int layerId, Engine::Vector2 position) {
    // With 5 taps and currentTapId 2 the list shrinks to 3, so taps 3 and 4 can no longer be
    // redone. Without this the new tap would land behind undone ones.
    if (currentTapId + 1 < static_cast<int>(taps.size()))
        taps.resize(static_cast<size_t>(std::max(currentTapId + 1, 0)));
    const FreeModeTap tap(layerId, color, position);
    taps.push_back(tap);
    AddUserAction(tap, false);
    SetLayerColor(layerId, color);
    currentTapId = static_cast<int>(taps.size()) - 1;
}

bool FreeModePreservationData::DoUndo(int& layerId, GradientColor& prevColor, Engine::Vector2& tapPosition,
                                      Engine::Vector2& prevTapPositionLayer) {
    // These two outputs are reset before the test, so a refused undo still overwrites them;
    // layerId and tapPosition stay untouched.
    prevColor = GradientColor::White();
    prevTapPositionLayer = {};
    if (currentTapId < 0 || currentTapId >= static_cast<int>(taps.size())) return false;
    const FreeModeTap& undone = taps[static_cast<size_t>(currentTapId)];
    layerId = undone.layerId;
    tapPosition = undone.tapPos;
    currentTapId = std::max(currentTapId - 1, -1);
    // The layer's former colour is not stored but searched for. Take taps on layer 4 red, layer 7
    // blue, layer 4 green: undoing the last moves the index to 1, skips layer 7 and finds red at
    // tap 0. If no earlier tap matches, the white set above stands.
    for (int k = currentTapId; k >= 0; --k) {
        const FreeModeTap& earlier = taps[static_cast<size_t>(k)];
        if (earlier.layerId == layerId) {
            prevColor = earlier.color;
            prevTapPositionLayer = earlier.tapPos;
            break;
        }
    }
    SetLayerColor(layerId, prevColor);
    // The log gets the state the layer returns to, not the tap taken back, so a replay can apply
    // the entry directly.
    AddUserAction(FreeModeTap(layerId, prevColor, prevTapPositionLayer), true);
    return true;
}

bool FreeModePreservationData::DoRedo(int& layerId, GradientColor& prevColor, Engine::Vector2& tapPosition) {
    prevColor = GradientColor::White();
    if (!RedoReady() || taps.empty()) return false;
    currentTapId = std::min(currentTapId + 1, static_cast<int>(taps.size()) - 1);
    const FreeModeTap t = taps[static_cast<size_t>(currentTapId)];
    layerId = t.layerId;
    tapPosition = t.tapPos;
    // The search starts at the tap just redone, so it matches at once and prevColor is that tap's
    // own colour, not the one it covers.
    for (int k = currentTapId; k >= 0; --k) {
        if (taps[static_cast<size_t>(k)].layerId == layerId) {
            prevColor = taps[static_cast<size_t>(k)].color;
            break;
        }
    }
    SetLayerColor(layerId, t.color);
    AddUserAction(FreeModeTap(layerId, prevColor, tapPosition), false);
    return true;
}

void FreeModePreservationData::AddUserAction(FreeModeTap tap, bool isReverse) {
    userActions.emplace_back(tap.layerId, tap, isReverse);
}

// Reports the first problem found. With 3 taps the index may be -1 to 2, where -1 means nothing is
// applied.
std::string FreeModePreservationData::Validate() const {
    const int layers = static_cast<int>(colors.size());
    const int tapCount = static_cast<int>(taps.size());
    if (currentTapId < -1 || currentTapId >= tapCount)
        return "currentTapId " + std::to_string(currentTapId) + " is outside the " + std::to_string(tapCount) + " taps";
    auto badLayer = [layers](int id) { return id < 0 || id >= layers; };
    for (int i = 0; i < tapCount; ++i)
        if (badLayer(taps[static_cast<size_t>(i)].layerId))
            return "tap " + std::to_string(i) + " names layer " + std::to_string(taps[static_cast<size_t>(i)].layerId) +
                   " of " + std::to_string(layers);
    // An action carries the layer id twice, on its own and inside its tap, and both must be in
    // range.
    for (size_t i = 0; i < userActions.size(); ++i)
        if (badLayer(userActions[i].layerId) || badLayer(userActions[i].tap.layerId))
            return "user action " + std::to_string(i) + " names layer " + std::to_string(userActions[i].layerId) +
                   " of " + std::to_string(layers);
    return {};
}

}  // namespace Tintora::Coloring

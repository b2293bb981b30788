#pragma once
// What is stored of one picture's free-mode colouring: the taps with an undo position, the log
// of every fill, undo and redo (never shortened: the replay plays it), and each active layer's
// current colour.
#include <string>
#include <vector>

#include "app/coloring/Model/FreeMode/FreeModeTap.hpp"
#include "app/coloring/Model/FreeMode/GradientColor.hpp"
#include "app/coloring/Model/FreeMode/UserAction.hpp"

namespace Tintora::Coloring {

class FreeModePreservationData {
public:
    int currentTapId = -1;  // last applied tap; later taps are undone and can be redone
    std::vector<FreeModeTap> taps;
    std::vector<UserAction> userActions;
    std::vector<GradientColor> colors;  // one per active layer; white/white = uncoloured

    FreeModePreservationData() = default;
    explicit FreeModePreservationData(int layersCount);

    bool UndoReady() const { return currentTapId >= 0; }
    bool RedoReady() const { return currentTapId < static_cast<int>(taps.size()) - 1; }
    // The colour of the last applied tap (white/white when none).
    GradientColor lastColor() const;

    // Drops the redo history, appends the tap and logs it.
    void MarkAsColored(GradientColor color, int layerId, Engine::Vector2 position);
    // Steps back one tap. prevColor and prevTapPositionLayer are the layer's state before that
    // tap (white/white at (0, 0) for its first). False, changing nothing, when there is no tap.
    bool DoUndo(int& layerId, GradientColor& prevColor, Engine::Vector2& tapPosition,
                Engine::Vector2& prevTapPositionLayer);
    // Steps forward one tap; prevColor is the redone colour. False when nothing can be redone.
    bool DoRedo(int& layerId, GradientColor& prevColor, Engine::Vector2& tapPosition);
    void AddUserAction(FreeModeTap tap, bool isReverse);

    // Empty when every index points where it may (the tap position, every layer id within the
    // colours); otherwise what is wrong.
    std::string Validate() const;

    template <class V>
    void Visit(V& v) {
        v("currentTapId", currentTapId);
        v("taps", taps);
        v("userActions", userActions);
        v("colors", colors);
    }

private:
    void SetLayerColor(int layerId, GradientColor color);
};

}  // namespace Tintora::Coloring

#pragma once
// One entry of the replay log: a fill or redo, or an undo (isReverse) with the colour it brought back.
#include "app/coloring/Model/FreeMode/FreeModeTap.hpp"

namespace Tintora::Coloring {

struct UserAction {
    int layerId = 0;
    FreeModeTap tap;
    bool isReverse = false;

    constexpr UserAction() = default;
    constexpr UserAction(int layerId_, FreeModeTap tap_, bool isReverse_)
        : layerId(layerId_), tap(tap_), isReverse(isReverse_) {}

    constexpr bool operator==(const UserAction&) const = default;

    template <class V>
    void Visit(V& v) {
        v("layerId", layerId);
        v("tap", tap);
        v("isReverse", isReverse);
    }
};

}  // namespace Tintora::Coloring

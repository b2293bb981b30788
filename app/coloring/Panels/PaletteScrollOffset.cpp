/*
 * Moves the strip's upper offset by the banner height plus the bottom inset, once in Start and
 * again whenever the config reports a new offset while this is enabled.
 */
#include "app/coloring/Panels/PaletteScrollOffset.hpp"

#include "app/common/ScreenInsets.hpp"
#include "app/core/Configs/GameConfig.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void PaletteScrollOffset::Awake() {
    _rectTransform = dynamic_cast<UI::RectTransform*>(transform());
    // The authored offset is the base for later calls, so repeated changes do not add up.
    if (UI::RectTransform* rt = _rectTransform.get()) _offsetMax = rt->offsetMax();
}

void PaletteScrollOffset::Start() { ApplyOffset(gameConfig ? gameConfig->CurrentOffset() : 0.0f); }

void PaletteScrollOffset::OnEnable() {
    if (gameConfig) gameConfig->onOffsetChange.Subscribe([this](float o) { ApplyOffset(o); }, this);
}

void PaletteScrollOffset::OnDisable() {
    // The handler captures this, so it must not stay subscribed after disabling.
    if (gameConfig) gameConfig->onOffsetChange.UnsubscribeOwner(this);
}

void PaletteScrollOffset::ApplyOffset(float bannerOffset) {
    UI::RectTransform* rt = _rectTransform.get();
    if (!rt) return;
    const bool tablet = gameConfig && gameConfig->IsTablet();
    const float o = tablet ? bannerOffset * kTabletFactor : bannerOffset;
    const float scale = Common::ScreenInsets::ScaleFactor(canvas.get());
    // Pixels to canvas units: on a tablet, banner 100, inset 20, scale 2 and base 10 give (130 +
    // 20) / 2 + 10 = 85.
    rt->SetOffsetMax({_offsetMax.x, (o + Common::ScreenInsets::BottomInset()) / scale + _offsetMax.y});
}

}  // namespace Tintora::Coloring

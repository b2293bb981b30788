/*
 * Turns the safe-area insets and the banner height into shifts of a rect or of one of its edges.
 * Awake finds the rect and subscribes to banner changes, Start runs Init unless the owner does,
 * and Init adds the insets and then the current banner height. The insets are added to the present
 * position on each Init, while ApplyBanner remembers what it has applied and adds just the
 * difference.
 */
#include "app/common/RectOffsetUtility.hpp"

#include <string>

#include "app/common/ScreenInsets.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace Tintora::Utils {

using Common::ScreenInsets;

void RectOffsetUtility::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(canvas);
    visit(rect);
}

void RectOffsetUtility::Awake() {
    if (!rect) rect = dynamic_cast<Engine::UI::RectTransform*>(transform());
    if (!canvas) {
        Engine::LogError(gameObject()->name() + " Canvas reference is null.");
        return;
    }
    if (bannerAd && gameConfig) {
        gameConfig->onOffsetChange.Subscribe([this](float offset) { ApplyBanner(offset); }, this);
        listening_ = true;
    }
}

void RectOffsetUtility::OnDestroy() {
    // The subscribed handler captures this, so it has to be removed before the component goes.
    if (listening_ && gameConfig) gameConfig->onOffsetChange.UnsubscribeOwner(this);
    listening_ = false;
}

void RectOffsetUtility::Start() {
    if (!initByUser) Init();
}

void RectOffsetUtility::Init() {
    if (type == OffsetType::None) {
        Engine::LogError(gameObject()->name() + " - Offset type is not selected.");
        return;
    }
    if (!canvas || !rect) return;
    // Insets are screen pixels; dividing by the scale gives canvas units, so 120 pixels at a scale
    // of 2 become 60.
    const float scale = ScreenInsets::ScaleFactor(canvas);
    const float top = ScreenInsets::TopInset() / scale * androidCoefficient;
    const float bottomInset = ScreenInsets::BottomInset() / scale;
    // Move shifts the whole rect; Compress pulls the near edge in; Stretch pushes the far one out.
    const bool anchored = type == OffsetType::Move;
    // The top inset points down, hence the minus. Stretch picks the bottom edge here and Compress
    // the top one; for the bottom inset the edges swap roles.
    if (topSafeArea) ShiftY(-top, anchored, type == OffsetType::Stretch);
    if (bottomSafeArea) ShiftY(bottomInset, anchored, type == OffsetType::Compress);
    if (bannerAd) ApplyBanner(gameConfig ? gameConfig->CurrentOffset() : 0.0f);
}

void RectOffsetUtility::ApplyBanner(float offset) {
    if (type == OffsetType::None || !canvas || !rect) return;
    // With 100 applied and a new height of 150, the shift is 50; a later height of 0 gives -150
    // and takes the whole room back.
    const float delta = offset - appliedBanner_;
    appliedBanner_ = offset;
    if (delta == 0.0f) return;
    ShiftY(delta / ScreenInsets::ScaleFactor(canvas), type == OffsetType::Move, type == OffsetType::Compress);
}

void RectOffsetUtility::ShiftY(float delta, bool anchored, bool minEdge) {
    Engine::UI::RectTransform* rt = rect;
    if (anchored) {
        Engine::Vector2 p = rt->anchoredPosition();
        p.y += delta;
        rt->SetAnchoredPosition(p);
    } else if (minEdge) {
        Engine::Vector2 v = rt->offsetMin();
        v.y += delta;
        rt->SetOffsetMin(v);
    } else {
        Engine::Vector2 v = rt->offsetMax();
        v.y += delta;
        rt->SetOffsetMax(v);
    }
}

}  // namespace Tintora::Utils

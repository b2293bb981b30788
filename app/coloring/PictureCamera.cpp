/*
 * Init sizes the view to the picture; while enabled, clicks from the input controller are turned
 * into world points and sent out through onTap.
 */
#include "app/coloring/PictureCamera.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void PictureCamera::Init(float width, float height) {
    Camera* c = camera.get();
    if (!c) return;
    const float aspect = c->aspect() > 0.0f ? c->aspect() : 1.0f;
    const float grow = 1.0f + 2.0f * margin;
    // The size is half the view's height, so the width is divided by the aspect and the larger
    // need wins. A 1000 by 1000 picture at aspect 0.5 with margin 0.05 gives max(500, 1000) * 1.1
    // = 1100.
    c->orthographicSize = std::max(height / 2.0f, width / 2.0f / aspect) * grow;
    c->transform()->SetPosition({0, 0, -10});
}

Vector2 PictureCamera::ScreenToWorld(Vector2 screen) const {
    if (!camera) return {};
    const Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

void PictureCamera::RemoveAllListeners() { onTap.Clear(); }

void PictureCamera::OnEnable() {
    if (TouchInputController* in = input.get()) {
        // Remembered so that OnDisable unsubscribes from this same controller even if input has
        // been reassigned since.
        subscribed_ = in;
        clickSub_ = in->onInputClick.Subscribe([this](Vector2 p, bool dbl, bool lng) { OnClick(p, dbl, lng); }, this);
    }
}

void PictureCamera::OnDisable() {
    if (TouchInputController* in = subscribed_.get()) in->onInputClick.Unsubscribe(clickSub_);
    subscribed_.Reset();
    clickSub_ = 0;
}

void PictureCamera::OnClick(Vector2 position, bool doubleClick, bool longTap) {
    (void)doubleClick;
    // A double click is still passed on as a tap.
    if (longTap || !camera) return;
    onTap(ScreenToWorld(position), TapOffset);
}

}  // namespace Tintora::Coloring

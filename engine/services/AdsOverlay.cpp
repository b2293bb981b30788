/*
 * Builds a full-screen cover on its own canvas, counts it down frame by frame and reports the end
 * through one callback. Open assembles the object tree and attaches the component that Update then
 * drives. The countdown, the close button and the back key all lead to End, while Dismiss ends it
 * silently. Each of these paths checks ended_ first, so whichever comes first settles the result.
 */
#include "engine/services/AdsOverlay.hpp"

#include <cmath>

#include "engine/core/BackKey.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/services/AdsService.hpp"
#include "engine/services/OverlayUi.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Engine {
namespace {

// The size is added to the span between the anchors: anchors {0,0} to {1,1} with size {0,0} fill
// the parent, while equal anchors make the size the rectangle's own.
UI::RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 pivot, Vector2 position, Vector2 size) {
    auto* rt = static_cast<UI::RectTransform*>(GameObject::CreateWith<UI::RectTransform>(name, parent)->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

UI::Text* AddText(UI::RectTransform* rt, const std::string& text, int size, Color color) {
    auto* t = rt->gameObject()->AddComponent<UI::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(UI::TextAnchor::MiddleCenter);
    t->SetColor(color);
    // Labels let taps through, so the one on the close button does not swallow the press meant for
    // the button.
    t->raycastTarget = false;
    return t;
}

}  // namespace

AdsOverlay* AdsOverlay::Open(const std::string& title, float seconds, std::function<void(bool watched)> onEnd) {
    GameObject* root = GameObject::CreateWith<UI::RectTransform>("AdsFullScreen");
    DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<UI::Canvas>();
    canvas->sortingOrder = AdsService::kFullScreenSortingOrder;
    auto* scaler = root->AddComponent<UI::CanvasScaler>();
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;

    // The cover takes every tap, so nothing under the ad reacts while it shows.
    auto* cover = MakeRect("AdsCover", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    cover->gameObject()->AddComponent<UI::Image>()->SetColor(Color(0.08f, 0.08f, 0.1f, 1.0f));

    AddText(MakeRect("AdsTitle", cover, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 160}), title, 72,
            Color::white());

    auto* overlay = root->AddComponent<AdsOverlay>();
    overlay->remaining_ = seconds;
    overlay->onEnd_ = std::move(onEnd);
    overlay->countdown_ = AddText(MakeRect("AdsCountdown", cover, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {200, 120}), "",
                                  64, Color::white());
    // Fills the empty label before the first Update; shownSeconds_ starts at -1, so even a
    // countdown of 0 writes its text.
    overlay->ShowRemaining();

    auto* closeRect = MakeRect("AdsClose", cover, {0, 1}, {0, 1}, {0, 1}, {40, -40}, {240, 120});
    closeRect->gameObject()->AddComponent<UI::Image>()->SetColor(Color(0.3f, 0.3f, 0.34f, 1.0f));
    auto* button = closeRect->gameObject()->AddComponent<UI::Button>();
    AddText(MakeRect("AdsCloseLabel", closeRect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}),
            OverlayUi::Say("System/Ads/Close", "Close"), 48, Color::white());
    button->onClick.Subscribe([overlay] { overlay->Close(); }, overlay);
    // Holds a Ref instead of the bare pointer, so a press after the overlay is gone finds null and
    // does nothing.
    BackKey::Take(overlay, [ref = Ref<AdsOverlay>(overlay)] {
        if (AdsOverlay* o = ref.get()) o->Close();
    });
    return overlay;
}

void AdsOverlay::Update() {
    if (ended_) return;
    // Real time: a paused game (time scale 0) must not freeze the ad.
    remaining_ -= Time::unscaledDeltaTime();
    // Clamped to 0 so that remainingSeconds() never reports a negative rest after the end.
    if (remaining_ <= 0.0f) {
        remaining_ = 0.0f;
        End(true);
        return;
    }
    ShowRemaining();
}

void AdsOverlay::ShowRemaining() {
    // Rounded up: 4.2 seconds left reads 5 and 0.3 reads 1, so 0 never appears while time remains.
    // The text is set only when the whole number changes, not every frame.
    int seconds = static_cast<int>(std::ceil(remaining_));
    if (seconds == shownSeconds_ || !countdown_) return;
    shownSeconds_ = seconds;
    countdown_->SetText(std::to_string(seconds));
}

void AdsOverlay::Close() {
    if (!ended_) End(false);
}

// Covers an overlay destroyed by other means than End or Dismiss, which release the key
// themselves.
void AdsOverlay::OnDestroy() { BackKey::Release(this); }

void AdsOverlay::Dismiss() {
    if (ended_) return;
    BackKey::Release(this);
    ended_ = true;
    // The callback refers to the ad that is going away, so it must not survive until the object is
    // destroyed.
    onEnd_ = nullptr;
    Destroy(gameObject());
}

void AdsOverlay::End(bool watched) {
    // Set before the listener runs, so a Close or Dismiss from inside it returns at once.
    ended_ = true;
    BackKey::Release(this);
    Destroy(gameObject());
    // The listener may drop the ad that owns this overlay; nothing of this object is used after.
    auto onEnd = std::move(onEnd_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onEnd_ = nullptr;
    if (onEnd) onEnd(watched);
}

}  // namespace Engine

/*
 * Runs a two-step review flow: a request grants one launch, and the launch shows a card with five
 * stars. A star tap, the close button, the back key and a timer all end in Close, which takes the
 * card down and answers the stored callback. Answers are posted to the main thread instead of
 * being called in place. The timer, the back key handler and the buttons all capture this, so the
 * destructor has to disarm them.
 */
#include "engine/services/ReviewService.hpp"

#include <string>

#include "engine/core/BackKey.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/services/OverlayUi.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Engine {
namespace {

const Color kInk(0.16f, 0.18f, 0.24f, 1.0f);
const Color kMuted(0.40f, 0.43f, 0.50f, 1.0f);
const Color kSoft(0.93f, 0.95f, 0.97f, 1.0f);
const Color kStarOff(0.80f, 0.82f, 0.86f, 1.0f);
const Color kStarOn(1.0f, 0.76f, 0.16f, 1.0f);
// Long enough to see the stars light up.
constexpr float kCloseAfterChoice = 0.6f;

// The posted task owns the callback and touches no service, so an answer already posted does not
// depend on the service staying alive.
void Reply(IStoreReview::Callback cb, ReviewError error) {
    if (!cb) return;
    MainThread::Post([cb = std::move(cb), error] { cb(error); });
}

// A tween that moves nothing; its completion is the alarm. It runs on unscaled time, so a paused
// game does not hold the card open.
Tween Timer(float seconds, TweenCallback done) {
    return Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, seconds).SetUpdate(true).OnComplete(std::move(done));
}

}  // namespace

ReviewService::~ReviewService() {
    closeTimer_.Kill();
    BackKey::Release(this);
    if (GameObject* go = card_.get()) {
        // Inactive at once: its buttons call back into this object.
        go->SetActive(false);
        Destroy(go);
    }
}

void ReviewService::RequestReviewFlow(Callback done) {
    // Each request overwrites the last one, so a request made while unavailable also withdraws an
    // unused grant.
    requested_ = available_;
    Reply(std::move(done), available_ ? ReviewError::NoError : ReviewError::NotAvailable);
}

void ReviewService::LaunchReviewFlow(Callback done) {
    // A refused launch leaves pending_ alone, since it may belong to the card on screen. The grant
    // is used up by a launch, so a second launch needs a new request.
    if (!requested_ || IsCardShowing()) return Reply(std::move(done), ReviewError::LaunchFailed);
    requested_ = false;
    pending_ = std::move(done);
    lastRating_ = 0;
    ShowCard();
}

// A card marked for destruction already counts as gone, even if its object still exists.
bool ReviewService::IsCardShowing() const {
    GameObject* go = card_.get();
    return go && !go->isDestroying();
}

GameObject* ReviewService::card() const { return IsCardShowing() ? card_.get() : nullptr; }

void ReviewService::ShowCard() {
    GameObject* root = OverlayUi::CreateRoot("ReviewCard");
    card_ = root;
    UI::RectTransform* card = OverlayUi::MakeCard(root->transform(), {900, 520});
    OverlayUi::MakeLabel(card, "Title", OverlayUi::Say("System/Review/Title", "Enjoying the app?"), 52, {0, 170},
                         {760, 90}, kInk);
    OverlayUi::MakeLabel(card, "Body", OverlayUi::Say("System/Review/Body", "Tap a star to rate it."), 36, {0, 85},
                         {760, 60}, kMuted);
    for (int i = 1; i <= 5; ++i) {
        // Centres fall at x = -300, -150, 0, 150 and 300, with 20 units between neighbours.
        // PickStars finds these buttons and their "Icon" child by name, so the names must match
        // there.
        UI::Button* star = OverlayUi::MakeButton(card, "Star" + std::to_string(i), "", {(i - 3) * 150.0f, -60.0f},
                                                 {130, 130}, Color::white(), kStarOff);
        auto* icon = GameObject::CreateWith<UI::RectTransform>("Icon", star->transform());
        auto* irt = static_cast<UI::RectTransform*>(icon->transform());
        irt->SetAnchorMin({0, 0});
        irt->SetAnchorMax({1, 1});
        irt->SetOffsetMin({8, 8});
        irt->SetOffsetMax({-8, -8});
        auto* image = icon->AddComponent<UI::Image>();
        image->SetSprite(OverlayUi::StarSprite());
        image->SetColor(kStarOff);
        image->raycastTarget = false;
        star->onClick.Subscribe([this, i] { PickStars(i); });
    }
    OverlayUi::MakeButton(card, "CloseButton", "\xC3\x97", {395, 205}, {80, 80}, kSoft, kMuted)
        ->onClick.Subscribe([this] { Close(); });
    closeTimer_ = Timer(autoCloseSeconds_, [this] { Close(); });
    BackKey::Take(this, [this] { Close(); });
}

void ReviewService::PickStars(int stars) {
    GameObject* root = card();
    // The first tap counts and later ones are ignored, which is why a launch resets the rating to
    // 0.
    if (!root || lastRating_ > 0) return;
    lastRating_ = stars;
    for (int i = 1; i <= 5; ++i) {
        UI::Button* star = OverlayUi::FindButton(root, "Star" + std::to_string(i));
        Transform* icon = star ? star->transform()->Find("Icon") : nullptr;
        if (auto* image = icon ? icon->gameObject()->GetComponent<UI::Image>() : nullptr)
            image->SetColor(i <= stars ? kStarOn : kStarOff);
    }
    // The short delay replaces the long one, so a tap just before the automatic close still shows
    // its stars.
    closeTimer_.Kill();
    closeTimer_ = Timer(kCloseAfterChoice, [this] { Close(); });
}

void ReviewService::Close() {
    closeTimer_.Kill();
    BackKey::Release(this);
    if (!IsCardShowing()) return;
    Destroy(card_.get());
    card_.Reset();
    Reply(std::move(pending_), ReviewError::NoError);
    // A moved-from callback may still hold something, so it is cleared explicitly.
    pending_ = nullptr;
}

}  // namespace Engine

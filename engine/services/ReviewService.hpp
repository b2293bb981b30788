#pragma once
// The desktop review flow: the card is drawn in-app with five stars and a close button, and
// closes itself shortly after a star is picked or after a few seconds without one. Like the
// store's own flow it reports NoError however the card was left.
#include "engine/core/Object.hpp"
#include "engine/services/IStoreReview.hpp"
#include "engine/tween/Tween.hpp"

namespace Engine {
class GameObject;

class ReviewService : public IStoreReview {
public:
    ReviewService() = default;
    ~ReviewService() override;
    ReviewService(const ReviewService&) = delete;
    ReviewService& operator=(const ReviewService&) = delete;

    void RequestReviewFlow(Callback done) override;
    void LaunchReviewFlow(Callback done) override;

    // False makes requests answer NotAvailable (a store without the flow).
    void SetAvailable(bool available) { available_ = available; }
    // Unscaled seconds the card stays without a choice.
    void SetAutoCloseSeconds(float seconds) { autoCloseSeconds_ = seconds; }
    float autoCloseSeconds() const { return autoCloseSeconds_; }

    bool IsCardShowing() const;
    // The card's overlay root while it shows (buttons "Star1".."Star5", "CloseButton").
    GameObject* card() const;
    // Stars picked on the card last shown, 0 for none.
    int lastRating() const { return lastRating_; }

private:
    void ShowCard();
    void PickStars(int stars);
    void Close();

    bool available_ = true;
    bool requested_ = false;
    float autoCloseSeconds_ = 5.0f;
    int lastRating_ = 0;
    Ref<GameObject> card_;
    Tween closeTimer_;
    Callback pending_;
};

}  // namespace Engine

/*
 * Takes a full-screen ad from load to show to end and answers through callbacks. Load results and
 * failed shows are posted to the main thread, while a running show reports from the overlay's end
 * callback. loaded_ and shown_ go from false to true and never back, so one object fills once and
 * is shown once. The lambdas capture this, so the posted ones test a weak token before they touch
 * a member.
 */
#include "engine/services/AdsFullScreenAd.hpp"

#include "engine/core/Log.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/services/AdsOverlay.hpp"
#include "engine/services/AdsService.hpp"
#include "engine/services/OverlayUi.hpp"

namespace Engine {

AdsFullScreenAd::AdsFullScreenAd(std::string kind, std::string unitId)
    : kind_(std::move(kind)), unitId_(std::move(unitId)) {}

AdsFullScreenAd::~AdsFullScreenAd() {
    // The overlay's end callback points at this ad, so Dismiss drops it before the members go.
    if (AdsOverlay* o = overlay_.get()) o->Dismiss();
}

void AdsFullScreenAd::Load(const AdRequest& request) {
    if (loading_ || loaded_) return;
    loading_ = true;
    AdsService::LogRequest(kind_, unitId_, request);
    // Read at request time, so a later change of fill mode does not alter this answer. Fail counts
    // as filling here and surfaces in Show.
    bool fills = AdsService::fill() != AdsFill::Never;
    MainThread::Post([this, token = Token(), fills] {
        if (!Alive(token)) return;
        loading_ = false;
        if (!fills) {
            // Called through a copy: the callback may destroy the ad, and with it the
            // std::function being run.
            auto fn = onFailedToLoad;
            if (fn) fn(AdError{3, "No fill."});
            return;
        }
        loaded_ = true;
        auto fn = onLoaded;
        if (fn) fn();
    });
}

bool AdsFullScreenAd::isShowing() const { return overlay_.get() != nullptr; }
AdsOverlay* AdsFullScreenAd::overlay() const { return overlay_.get(); }

void AdsFullScreenAd::Show() {
    if (!loaded_) return FailToShow({4, "The ad is not ready."});
    if (shown_) return FailToShow({1, "The ad has already been shown."});
    // Set before the fill check, so a show that fails in Fail mode still uses the ad up.
    shown_ = true;
    if (AdsService::fill() == AdsFill::Fail) return FailToShow({0, "The ad failed to show."});
    Log("[Ads] show " + kind_ + " ad, unit " + unitId_);
    overlay_ = Ref<AdsOverlay>(AdsOverlay::Open(OverlayUi::Say("System/Ads/Title", "Advertisement"),
                                                AdsService::adSeconds(), [this, token = Token()](bool watched) {
                                                    // Cleared first, so isShowing() is already false
                                                    // inside OnWatched and onClosed.
                                                    overlay_ = Ref<AdsOverlay>();
                                                    if (watched) {
                                                        OnWatched();
                                                        // OnWatched may have led to the ad's destruction;
                                                        // kind_ and onClosed would then be gone.
                                                        if (!Alive(token)) return;
                                                    }
                                                    Log("[Ads] " + kind_ + " ad closed");
                                                    auto fn = onClosed;
                                                    if (fn) fn();
                                                }));
}

void AdsFullScreenAd::FailToShow(AdError error) {
    LogWarning("[Ads] " + kind_ + " ad failed to show: " + error.message);
    MainThread::Post([this, token = Token(), error = std::move(error)] {
        if (!Alive(token)) return;
        auto fn = onFailedToShow;
        if (fn) fn(error);
    });
}

}  // namespace Engine

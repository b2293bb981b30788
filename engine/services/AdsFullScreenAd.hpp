#pragma once
// What interstitial and rewarded ads share: load once, show once, and per show exactly one of
// onClosed or onFailedToShow. Callbacks run on the main thread; a callback may destroy the ad.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/services/AdsTypes.hpp"

namespace Engine {

class AdsOverlay;

class AdsFullScreenAd {
public:
    virtual ~AdsFullScreenAd();
    AdsFullScreenAd(const AdsFullScreenAd&) = delete;
    AdsFullScreenAd& operator=(const AdsFullScreenAd&) = delete;

    const std::string& unitId() const { return unitId_; }
    // The answer arrives at the start of the next frame.
    void Load(const AdRequest& request);
    bool isLoaded() const { return loaded_; }
    // Loaded and not shown yet.
    bool CanShow() const { return loaded_ && !shown_; }
    void Show();
    bool isShowing() const;
    // The running overlay, while the ad shows.
    AdsOverlay* overlay() const;

    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToShow;

protected:
    AdsFullScreenAd(std::string kind, std::string unitId);
    // Runs when the countdown ran out, before onClosed.
    virtual void OnWatched() {}
    // False when the ad was destroyed meanwhile.
    static bool Alive(const std::weak_ptr<int>& token) { return !token.expired(); }
    std::weak_ptr<int> Token() const { return life_; }

private:
    void FailToShow(AdError error);

    std::string kind_;
    std::string unitId_;
    bool loading_ = false;
    bool loaded_ = false;
    bool shown_ = false;
    Ref<AdsOverlay> overlay_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Engine

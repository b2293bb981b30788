#pragma once
// The road into a picture that a rewarded ad unlocks, for the gallery's cells and the finish
// screen's tiles alike: the asset is downloaded first when it must be, then the ad shows under
// the cover and `unlock` runs on its reward. An early close or a missing ad brings up the
// matching result dialog, whose own retry leads to the same `unlock`.
#include <functional>
#include <string>

namespace Tintora::Core {
class AdsManager;
}
namespace Tintora::Dialogs {
class CommonUiManager;
}

namespace Tintora::Utils {

struct RewardedUnlock {
    // Looked up each time: the shell and the ad manager may change between the steps.
    std::function<Dialogs::CommonUiManager*()> shell;
    std::function<Core::AdsManager*()> ads;
    std::function<void()> unlock;
    // The place the ad is reported from, and whether the cover brings an interstitial.
    std::string place;
    bool coverWithAd = false;

    // Starts with the asset at content key `key`.
    void Open(const std::string& key) const;
};

}  // namespace Tintora::Utils

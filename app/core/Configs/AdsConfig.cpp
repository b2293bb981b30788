/*
 * Picks ad unit ids in two steps: the general getters choose between test and production by
 * isTesting, then the Android getters they call choose by store.
 */
#include "app/core/Configs/AdsConfig.hpp"

namespace Tintora::Configs {

// Ignores isTesting and gives the production id even in a testing build; BannerUnitId is the one
// that honours the switch.
std::string AdsConfig::BannerUnitIdAndroid() const {
    return IsAppGallery() ? bannerUnitIdAppGallery : bannerUnitIdGooglePlay;
}

std::string AdsConfig::InterstitialUnitIdAndroid() const {
    return IsAppGallery() ? interstitialUnitIdAppGallery : interstitialUnitIdGooglePlay;
}

std::string AdsConfig::RewardedUnitIdAndroid() const {
    return IsAppGallery() ? rewardedUnitIdAppGallery : rewardedUnitIdGooglePlay;
}

// With isTesting set, an AppGallery build gets AppGalleryTestBanner; with it off,
// bannerUnitIdAppGallery.
std::string AdsConfig::BannerUnitId() const { return isTesting ? BannerTestIdAndroid() : BannerUnitIdAndroid(); }

std::string AdsConfig::InterstitialUnitId() const {
    return isTesting ? InterstitialTestIdAndroid() : InterstitialUnitIdAndroid();
}

std::string AdsConfig::RewardedUnitId() const { return isTesting ? RewardedTestIdAndroid() : RewardedUnitIdAndroid(); }

// The coloring-scene banner has one production id for both stores.
std::string AdsConfig::BannerUnitIdOnColoringScene() const {
    // Only the test id depends on the store here.
    return isTesting ? BannerTestIdAndroid() : bannerUnitIdGooglePlayOnColoringScene;
}

std::string AdsConfig::BannerTestIdAndroid() const {
    return IsAppGallery() ? AppGalleryTestBanner : GooglePlayTestBanner;
}

std::string AdsConfig::InterstitialTestIdAndroid() const {
    return IsAppGallery() ? AppGalleryTestInterstitial : GooglePlayTestInterstitial;
}

std::string AdsConfig::RewardedTestIdAndroid() const {
    return IsAppGallery() ? AppGalleryTestRewarded : GooglePlayTestRewarded;
}

}  // namespace Tintora::Configs

/*
 * Holds the ad settings and answers which unit id applies to the current store and mode. Visit
 * offers each stored setting to a visitor by name, which is how values get in from outside. The
 * getters work out their answer on every call and cache nothing, so a change of buildMarket or
 * isTesting shows in the next id asked for, while an id fetched earlier stays as it was.
 */
#pragma once
// Ad unit ids per store, and the stores' published test ids.
#include <string>
#include <vector>

#include "app/core/Configs/BuildMarket.hpp"

namespace Tintora::Configs {

class AdsConfig {
public:
    // Constants that Visit does not offer, so a config cannot replace them.
    static constexpr const char* GooglePlayTestBanner = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* GooglePlayTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* GooglePlayTestRewarded = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* AppGalleryTestBanner = "testw6vs28auh3";
    static constexpr const char* AppGalleryTestInterstitial = "testb4znbuh3n2";
    static constexpr const char* AppGalleryTestRewarded = "testx9dtjwj8hp";

    // Off by default: a config object nobody has filled in returns production ids.
    bool isTesting = false;
    // Separate from isTesting; the unit id getters do not look at it.
    bool useTestingDevices = false;
    bool childDirected = false;
    float videoAdTimeoutSecs = 0.0f;  // least time between two full-screen ads
    std::string bannerUnitIdIos;
    std::string bannerUnitIdIosOnColoringScene;
    std::string interstitialUnitIdIos;
    std::string rewardedUnitIdIos;
    // The getters return an unset id as an empty string without any error, so callers must expect
    // one.
    std::string bannerUnitIdGooglePlay;
    // AppGallery builds use this id too, in spite of its name.
    std::string bannerUnitIdGooglePlayOnColoringScene;
    std::string interstitialUnitIdGooglePlay;
    std::string rewardedUnitIdGooglePlay;
    std::string bannerUnitIdAppGallery;
    std::string interstitialUnitIdAppGallery;
    std::string rewardedUnitIdAppGallery;
    // The type is written with its namespace because the method BuildMarket below hides the plain
    // name inside this class.
    Configs::BuildMarket buildMarket = Configs::BuildMarket::GooglePlay;
    // Devices that get test ads while useTestingDevices is set.
    std::vector<std::string> testDeviceIds;
    // How long start-up waits for the consent service before going on without its answer.
    float consentTimeoutSecs = 10.0f;

    bool IsProduction() const { return !isTesting; }
    std::string BannerUnitIdAndroid() const;
    std::string InterstitialUnitIdAndroid() const;
    std::string RewardedUnitIdAndroid() const;
    std::string BannerUnitId() const;
    std::string InterstitialUnitId() const;
    std::string RewardedUnitId() const;
    std::string BannerUnitIdOnColoringScene() const;
    std::string BannerTestIdAndroid() const;
    std::string InterstitialTestIdAndroid() const;
    std::string RewardedTestIdAndroid() const;
    Configs::BuildMarket BuildMarket() const { return buildMarket; }
    void SetBuildMarket(Configs::BuildMarket market) { buildMarket = market; }

    // Fields are passed by reference, so the visitor can write to them. A new setting needs a line
    // here as well, or no visitor will see it.
    template <class V>
    void Visit(V& v) {
        v("isTesting", isTesting);
        v("useTestingDevices", useTestingDevices);
        v("childDirected", childDirected);
        v("videoAdTimeoutSecs", videoAdTimeoutSecs);
        v("bannerUnitIdIos", bannerUnitIdIos);
        v("bannerUnitIdIosOnColoringScene", bannerUnitIdIosOnColoringScene);
        v("interstitialUnitIdIos", interstitialUnitIdIos);
        v("rewardedUnitIdIos", rewardedUnitIdIos);
        v("bannerUnitIdGooglePlay", bannerUnitIdGooglePlay);
        v("bannerUnitIdGooglePlayOnColoringScene", bannerUnitIdGooglePlayOnColoringScene);
        v("interstitialUnitIdGooglePlay", interstitialUnitIdGooglePlay);
        v("rewardedUnitIdGooglePlay", rewardedUnitIdGooglePlay);
        v("bannerUnitIdAppGallery", bannerUnitIdAppGallery);
        v("interstitialUnitIdAppGallery", interstitialUnitIdAppGallery);
        v("rewardedUnitIdAppGallery", rewardedUnitIdAppGallery);
        v("buildMarket", buildMarket);
        v("testDeviceIds", testDeviceIds);
        v("consentTimeoutSecs", consentTimeoutSecs);
    }

private:
    // The single test behind each choice of store: any market other than AppGallery gets the
    // Google Play ids.
    bool IsAppGallery() const { return buildMarket == Configs::BuildMarket::AppGallery; }
};

}  // namespace Tintora::Configs

#pragma once
// Store and policy links, chosen by the build's store.
#include <string>

#include "app/core/Configs/BuildMarket.hpp"

namespace Tintora::Configs {

class AppDataConfig {
public:
    std::string appGalleryAppID;
    std::string appStoreAppID;
    std::string commonSharingLink;
    std::string appGallerySharingLink;
    std::string mailToFeedback;
    std::string commonPrivacyPolicy;
    std::string appGalleryPrivacyPolicy;
    Configs::BuildMarket buildMarket = Configs::BuildMarket::GooglePlay;
    // Hosts of the two stores' app pages.
    std::string googlePlayStoreHost = "play.google.com";
    std::string appGalleryStoreHost = "appgallery.huawei.com";

    std::string SharingLink() const;
    std::string UrlPrivacyPolicy() const;
    // The store's app-page link without the app's id.
    std::string MarketScheme() const;
    // The store page of this app: the AppGallery id there, the package identifier elsewhere.
    std::string GetAppReviewMarketUrl() const;
    Configs::BuildMarket BuildMarket() const { return buildMarket; }
    void SetBuildMarket(Configs::BuildMarket market) { buildMarket = market; }

    template <class V>
    void Visit(V& v) {
        v("appGalleryAppID", appGalleryAppID);
        v("appStoreAppID", appStoreAppID);
        v("commonSharingLink", commonSharingLink);
        v("appGallerySharingLink", appGallerySharingLink);
        v("mailToFeedback", mailToFeedback);
        v("commonPrivacyPolicy", commonPrivacyPolicy);
        v("appGalleryPrivacyPolicy", appGalleryPrivacyPolicy);
        v("buildMarket", buildMarket);
        v("googlePlayStoreHost", googlePlayStoreHost);
        v("appGalleryStoreHost", appGalleryStoreHost);
    }
};

}  // namespace Tintora::Configs

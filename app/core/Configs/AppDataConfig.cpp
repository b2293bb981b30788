/*
 * Chooses or builds store links from buildMarket; any market but AppGallery gets the common or
 * Google Play one.
 */
#include "app/core/Configs/AppDataConfig.hpp"

#include "engine/core/Application.hpp"

namespace Tintora::Configs {

std::string AppDataConfig::SharingLink() const {
    return buildMarket == Configs::BuildMarket::AppGallery ? appGallerySharingLink : commonSharingLink;
}

std::string AppDataConfig::UrlPrivacyPolicy() const {
    return buildMarket == Configs::BuildMarket::AppGallery ? appGalleryPrivacyPolicy : commonPrivacyPolicy;
}

std::string AppDataConfig::MarketScheme() const {
    // The id is joined straight onto this final C: 123 ends the link in C123, so appGalleryAppID
    // must not bring its own C.
    if (buildMarket == Configs::BuildMarket::AppGallery) return "https://" + appGalleryStoreHost + "/ag/n/app/C";
    return "https://" + googlePlayStoreHost + "/store/apps/details?id=";
}

std::string AppDataConfig::GetAppReviewMarketUrl() const {
    return MarketScheme() +
           (buildMarket == Configs::BuildMarket::AppGallery ? appGalleryAppID : Engine::Application::identifier());
}

}  // namespace Tintora::Configs

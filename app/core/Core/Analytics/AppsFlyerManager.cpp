/*
 * Turns app events into JSON objects. Each method works from its arguments alone, so the calls
 * need no order and no Init.
 */
#include "app/core/Core/Analytics/AppsFlyerManager.hpp"

namespace Tintora::Core {

namespace {
// Clicks and views carry identical parameters, so the caller has to keep the two events apart.
nlohmann::json AdParameters(const std::string& adType) {
    return {{"af_adrev_ad_type", adType}, {"af_param_2", "AdMob"}};
}
}  // namespace

nlohmann::json AppsFlyerManager::LogAdClick(const std::string& adType) { return AdParameters(adType); }

nlohmann::json AppsFlyerManager::LogAdView(const std::string& adType) { return AdParameters(adType); }

nlohmann::json AppsFlyerManager::LogPicDone(int completedCount, const std::string& collectionName,
                                            const std::string& picName) {
    // For collection "Cats" and picture "Tom", af_description becomes "Cats - Tom".
    return {{"af_quantity", completedCount}, {"af_description", collectionName + " - " + picName}};
}

nlohmann::json AppsFlyerManager::LogCollectionsCompleted(int completedCount, const std::string& collectionName) {
    return {{"af_quantity", completedCount}, {"af_description", collectionName}};
}

nlohmann::json AppsFlyerManager::LogPicShared(const std::string& collectionName, const std::string& picName) {
    return {{"collection_name", collectionName}, {"pic_name", picName}};
}

}  // namespace Tintora::Core

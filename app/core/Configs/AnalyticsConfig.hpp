/*
 * Takes analytics keys from a visitor and hands them out as copies, so a string fetched earlier
 * does not follow later changes.
 */
#pragma once
#include <string>

namespace Tintora::Configs {

class AnalyticsConfig {
public:
    std::string amplitudeKeyAndroid;
    std::string amplitudeKeyIos;
    std::string appsFlyerDevKey;
    std::string appsFlyerAppId;

    std::string GetAmplitudeKey() const { return amplitudeKeyAndroid; }
    std::string GetAppsFlyerDevKey() const { return appsFlyerDevKey; }
    std::string GetAppsFlyerAppId() const { return {}; }

    // Passes references the visitor can write to, under the names it looks up.
    template <class V>
    void Visit(V& v) {
        v("amplitudeKeyAndroid", amplitudeKeyAndroid);
        v("amplitudeKeyIos", amplitudeKeyIos);
        v("appsFlyerDevKey", appsFlyerDevKey);
        v("appsFlyerAppId", appsFlyerAppId);
    }
};

}  // namespace Tintora::Configs

/*
 * Loads the app's flags and counters from the preferences into plain members and writes changes
 * back. Until InitGameConfig runs, the members hold their header defaults. The notification,
 * picture and banner setters change the member and the stored value together, while the two
 * increment methods change the stored one only.
 */
#include "app/core/Configs/GameConfig.hpp"

#include <cmath>

#include "app/core/Utils/CommonStrings.hpp"
#include "app/core/Utils/DeviceUtils.hpp"
#include "engine/storage/Prefs.hpp"

namespace Tintora::Configs {

using Engine::Prefs;
using Utils::CommonStrings;

void GameConfig::InitGameConfig() {
    SetInitValues();
    isTablet = Utils::DeviceUtils::IsTablet();
    _bannerSizePx = Prefs::GetFloat(CommonStrings::BannerSizeKey, 0.0f);
    // The offset starts from the saved size without raising onOffsetChange, so a listener must
    // read CurrentOffset itself at start.
    _currentOffset = _bannerSizePx;
}

void GameConfig::SetInitValues() {
    notificationsOn = Prefs::GetInt(CommonStrings::NotificationsKey, 1) == 1;
    // A missing key reads as 1, so a fresh install counts as its first session.
    isFirstSession = Prefs::GetInt(CommonStrings::FirstSessionKey, 1) == 1;
    isFirstPictureOpened = Prefs::GetInt(CommonStrings::FirstPictureOpenedKey, 0) == 1;
    sessionId = Prefs::GetInt(CommonStrings::SessionIdKey, 0);
    rewardedWatched = Prefs::GetInt(CommonStrings::RewardedWatchedKey, 0);
}

void GameConfig::SetIsTablet() { isTablet = Utils::DeviceUtils::IsTablet(); }

void GameConfig::IncrementSessionId() {
    const int stored = Prefs::GetInt(CommonStrings::SessionIdKey, 0);
    // Counts from the stored number; the sessionId member keeps its loaded value until
    // SetInitValues runs again.
    Prefs::SetInt(CommonStrings::SessionIdKey, stored >= MaxSessionId ? MaxSessionId : stored + 1);
}

void GameConfig::IncrementRewardedWatched() {
    const int stored = Prefs::GetInt(CommonStrings::RewardedWatchedKey, 0);
    // The counter stops rather than wrapping.
    if (stored < 2147483647) Prefs::SetInt(CommonStrings::RewardedWatchedKey, stored + 1);
}

void GameConfig::SetFirstPictureOpened() {
    isFirstPictureOpened = true;
    Prefs::SetInt(CommonStrings::FirstPictureOpenedKey, 1);
}

void GameConfig::SetNotificationsState(bool state) {
    notificationsOn = state;
    Prefs::SetInt(CommonStrings::NotificationsKey, state ? 1 : 0);
}

bool GameConfig::ToggleNotification(const std::function<void(bool)>& updateState) {
    SetNotificationsState(!notificationsOn);
    if (updateState) updateState(notificationsOn);
    return notificationsOn;
}

void GameConfig::SetBannerSize(float newSize) {
    // Negated so that a NaN size is rejected as well. With 50 stored, 51 is ignored and 51.5 is
    // taken.
    if (!(std::fabs(newSize - _bannerSizePx) > 1.0f)) return;
    _bannerSizePx = newSize;
    Prefs::SetFloat(CommonStrings::BannerSizeKey, newSize);
    _currentOffset = newSize;
    // Raised last, so a listener that reads CurrentOffset already gets the new size.
    onOffsetChange.Raise(newSize);
}

}  // namespace Tintora::Configs

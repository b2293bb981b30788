/*
 * Logs an earned reward and passes it to the subscriber, if there is one.
 */
#include "engine/services/RewardedAd.hpp"

#include "engine/core/Log.hpp"

namespace Engine {

RewardedAd::RewardedAd(std::string unitId) : AdsFullScreenAd("rewarded", std::move(unitId)) {}

void RewardedAd::OnWatched() {
    Log("[Ads] rewarded ad earned " + std::to_string(reward_.amount) + " " + reward_.type);
    // Runs a copy, so the handler may replace onUserEarnedReward during its own call.
    auto fn = onUserEarnedReward;
    if (fn) fn(reward_);
}

}  // namespace Engine

#pragma once
// A full-screen ad that grants its reward only when watched to the end; the reward comes
// before onClosed. Closed early, only onClosed runs.
#include "engine/services/AdsFullScreenAd.hpp"

namespace Engine {

class RewardedAd : public AdsFullScreenAd {
public:
    explicit RewardedAd(std::string unitId);

    const AdReward& reward() const { return reward_; }
    std::function<void(const AdReward&)> onUserEarnedReward;

protected:
    void OnWatched() override;

private:
    AdReward reward_;
};

}  // namespace Engine

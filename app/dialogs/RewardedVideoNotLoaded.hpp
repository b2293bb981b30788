#pragma once
// Shown when no rewarded ad could be shown: offers a retry with the type the ad manager
// showed last.
#include <functional>

#include "app/dialogs/RewardedVideoDialog.hpp"

namespace Tintora::Dialogs {

class RewardedVideoNotLoaded : public RewardedVideoDialog {
    ENGINE_COMPONENT(RewardedVideoNotLoaded)
public:
    static constexpr const char* kPlace = "RV_Not_Loaded_Popup";

    // Wired by the caller before it asks for an ad.
    std::function<void()> onVideoClosed;

protected:
    void OnAdClosedEarly() override { Run(onVideoClosed); }
    void OnAdNotLoaded() override { ShowAgain(); }
    const char* AdPlace() const override { return kPlace; }
};

}  // namespace Tintora::Dialogs

#pragma once
// The popup the finish screen's community dialog shows when no publication is left: one more
// for a watched video.
#include <functional>

#include "app/dialogs/DialogManager.hpp"

namespace Tintora::Core {
class AdsManager;
}

class MorePublicationsPopup : public Tintora::Dialogs::DialogManager {
    ENGINE_COMPONENT(MorePublicationsPopup)
public:
    // The app object's ad manager when not set.
    std::function<Tintora::Core::AdsManager*()> ads;

    void OnWatchRevardClick();
};

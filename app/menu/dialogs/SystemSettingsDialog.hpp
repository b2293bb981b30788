#pragma once
// Sends the user to this app's system settings page (a permission was refused).
#include "app/dialogs/DialogManager.hpp"

namespace Tintora::Dialogs {

class SystemSettingsDialog : public DialogManager {
    ENGINE_COMPONENT(SystemSettingsDialog)
public:
    void OnGoToSettingsClick();
};

}  // namespace Tintora::Dialogs

#pragma once
// Asks the user to allow the daily reminder; its buttons are bound in the scene.
#include "app/dialogs/DialogManager.hpp"

namespace Tintora::Dialogs {

class NotificationsDialog : public DialogManager {
    ENGINE_COMPONENT(NotificationsDialog)
};

}  // namespace Tintora::Dialogs

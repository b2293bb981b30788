/*
 * Closes the dialog first, then asks the system for the app's settings page.
 */
#include "app/menu/dialogs/SystemSettingsDialog.hpp"

#include "engine/services/Intents.hpp"

namespace Tintora::Dialogs {

void SystemSettingsDialog::OnGoToSettingsClick() {
    CloseDialog();
    Engine::Intents::OpenAppSettings();
}

}  // namespace Tintora::Dialogs

/*
 * Runs PlayClick, then leaves the showing itself to the base class.
 */
#include "app/menu/dialogs/RestartDialog.hpp"

namespace Tintora::Dialogs {

void RestartDialog::ShowDialog() {
    PlayClick();
    DialogManager::ShowDialog();
}

}  // namespace Tintora::Dialogs

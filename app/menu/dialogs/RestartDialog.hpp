#pragma once
// Asks whether to start the picture over; showing it clicks.
#include "app/dialogs/DialogManager.hpp"

namespace Tintora::Dialogs {

class RestartDialog : public DialogManager {
    ENGINE_COMPONENT(RestartDialog)
public:
    void ShowDialog() override;
};

}  // namespace Tintora::Dialogs

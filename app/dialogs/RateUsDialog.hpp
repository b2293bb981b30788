#pragma once
// A dialog the shell shares between screens; its own content comes with its screen.
#include "app/dialogs/DialogManager.hpp"

namespace Tintora::Dialogs {

class RateUsDialog : public DialogManager {
    ENGINE_COMPONENT(RateUsDialog)
};

}  // namespace Tintora::Dialogs

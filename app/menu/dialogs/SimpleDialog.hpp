#pragma once
// A message with one button; nothing of its own beyond the base.
#include "app/dialogs/DialogManager.hpp"

namespace Tintora::Dialogs {

class SimpleDialog : public DialogManager {
    ENGINE_COMPONENT(SimpleDialog)
};

}  // namespace Tintora::Dialogs

#pragma once
// A dialog the shell shares between screens; its own content comes with its screen.
#include "app/dialogs/DialogManager.hpp"

namespace Tintora::Dialogs {

class TikTokDialog : public DialogManager {
    ENGINE_COMPONENT(TikTokDialog)
};

}  // namespace Tintora::Dialogs

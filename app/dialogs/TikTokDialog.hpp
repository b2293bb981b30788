#pragma once
// Points the user at the app's TikTok page; a button bound in the scene shows it.
#include "app/dialogs/DialogManager.hpp"

namespace Tintora::Dialogs {

class TikTokDialog : public DialogManager {
    ENGINE_COMPONENT(TikTokDialog)
public:
    static constexpr const char* Link = "tiktok://";
    void OnOkClick();
};

}  // namespace Tintora::Dialogs

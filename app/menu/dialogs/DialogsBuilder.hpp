#pragma once
// Builds the menu's and the shared dialogs in the app's visual language: a dimming backdrop and
// a rounded card, sized for a canvas of the reference width 1080. Each dialog is made inactive,
// under `parent` (a full-screen rect of a dialog canvas).
#include "engine/core/Transform.hpp"

namespace Tintora::Dialogs {
class DownloadingBundleDialog;
class RateUsDialog;
class TikTokDialog;
class SystemSettingsDialog;
class SaveProgressDialog;
class RestartDialog;
class NotificationsDialog;
class SimpleDialog;
}  // namespace Tintora::Dialogs

namespace Tintora::Menu {

class DialogsBuilder {
public:
    static Dialogs::DownloadingBundleDialog* BuildDownloadingBundleDialog(Engine::Transform* parent);
    static Dialogs::RateUsDialog* BuildRateUsDialog(Engine::Transform* parent);
    static Dialogs::TikTokDialog* BuildTikTokDialog(Engine::Transform* parent);
    static Dialogs::SystemSettingsDialog* BuildSystemSettingsDialog(Engine::Transform* parent);
    static Dialogs::SaveProgressDialog* BuildSaveProgressDialog(Engine::Transform* parent);
    static Dialogs::RestartDialog* BuildRestartDialog(Engine::Transform* parent);
    static Dialogs::NotificationsDialog* BuildNotificationsDialog(Engine::Transform* parent);
    static Dialogs::SimpleDialog* BuildSimpleDialog(Engine::Transform* parent);
    // A full-screen canvas above every screen for the dialogs, its rect to build them under.
    static Engine::Transform* BuildDialogCanvas(const char* name, int sortingOrder);
};

}  // namespace Tintora::Menu

#pragma once
// The menu's settings panel: music, sounds, vibration and the daily reminder switched on and
// off, the language, and the privacy policy. Every switch writes its setting at once.
#include <functional>
#include <string>

#include "app/menu/Settings/SettingsToggle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Configs {
class AudioConfig;
class GameConfig;
class AppDataConfig;
}  // namespace Tintora::Configs
namespace Tintora::Core {
class MusicManager;
class NotificationsManager;
class SoundsVibroManager;
}  // namespace Tintora::Core

namespace Tintora::Menu {

class SettingsManager : public Engine::Component {
    ENGINE_COMPONENT(SettingsManager)
public:
    static constexpr float kToastTime = 2.0f;

    Engine::Ref<Engine::GameObject> notificationsDialog;
    Engine::Ref<Engine::UI::RectTransform> mainPanel;
    Engine::Ref<SettingsToggle> music;
    Engine::Ref<SettingsToggle> sound;
    Engine::Ref<SettingsToggle> notifications;
    // Where the panel says that a link could not be opened.
    Engine::Ref<Engine::UI::Text> toastText;
    Engine::Ref<Engine::UI::CanvasGroup> toastGroup;

    // Set by the scene; otherwise taken from the app object when created.
    Configs::AudioConfig* audioConfig = nullptr;
    Configs::GameConfig* gameConfig = nullptr;
    Core::MusicManager* musicManager = nullptr;
    Core::NotificationsManager* notificationsManager = nullptr;
    Core::SoundsVibroManager* soundsManager = nullptr;
    // Opens a link; false when it could not. The desktop's opener unless set.
    std::function<bool(const std::string&)> openUrl;
    // Plays the click in place of the sounds manager (tests); still silent with sounds off.
    std::function<void()> clickSound;

    void ShowSetting(bool withClickSound);
    void CloseSettings(bool withClickSound);
    void OnMusicClick();
    void OnSoundClick();
    void OnVibroClick();
    void OnNotificationsClick();
    void OnPrivacyPolicyClick();
    // A desktop cannot vibrate; the vibration row stays, for its stored setting.
    void RemoveVibroToggle();
    void RemoveExcessSettings();

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;

private:
    void PlayClick();
    void ShowToast(const std::string& text);
};

}  // namespace Tintora::Menu

#pragma once
// The device's back key (escape on a desktop): closes open dialogs, then steps back through the
// menu's panels and quits, and on the colouring screen acts like the screen's back button.
// It lives with the app object and reaches into both screens, so it sits with the scene builders.
#include <string>
#include <vector>

#include "app/core/Configs/ScenesConfig.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace Engine {
class Scene;
}

namespace Tintora::Core {

class NativeBackController : public Engine::Component {
    ENGINE_COMPONENT_BASE(NativeBackController)
public:
    std::string StartScene() const { return _scenesConfig.startScene; }
    std::string MenuScene() const { return _scenesConfig.menuScene; }
    std::string ColoringScene() const { return _scenesConfig.coloringScene; }

    // Scenes config to use when there is no app object (tests); the app object's wins.
    void SetScenesConfig(const Configs::ScenesConfig& config) { _scenesConfig = config; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::string ActiveSceneName();
    // Closes every active dialog; false when none was open.
    static bool CloseOpenDialogs();
    void MenuBack();
    void ColoringBack();

    std::vector<Engine::Scene*> _scenes;
    Configs::ScenesConfig _scenesConfig;
    bool _pressed = false;
    Engine::Event<>::Id _subscription = 0;
};

}  // namespace Tintora::Core

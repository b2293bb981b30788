#pragma once
// Back to the menu from the colouring screen: the picture is saved first.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace Tintora::Configs {
class ScenesConfig;
}
namespace Tintora::Dialogs {
class CommonUiManager;
}

namespace Tintora::Coloring {

class ColoringScene;

class BackButton : public Engine::Component {
    ENGINE_COMPONENT(BackButton)
public:
    Engine::Ref<ColoringScene> coloringManager;
    Engine::Event<> onBackButtonClickOnColoring;
    // Whether an interstitial may show now, and showing it with its closed action; absent,
    // no ad shows.
    std::function<bool()> canShowInterstitial;
    std::function<void(std::function<void()>)> showInterstitial;
    // The scene to return to; "MenuScene" without it.
    const Configs::ScenesConfig* scenesConfig = nullptr;

    void OnBackButtonClick();

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

private:
    void LoadMenu() const;
    bool going_ = false;
};

}  // namespace Tintora::Coloring

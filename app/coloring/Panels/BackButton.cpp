/*
 * A click stops the picture's replay and saves it, hides open dialogs, lets the shell cover the
 * screen and then loads the menu scene, with an ad in between when one is allowed. The steps after
 * the cover run as callbacks, so they hold a Ref to the button and stop if it has gone by then.
 */
#include "app/coloring/Panels/BackButton.hpp"

#include "app/coloring/Contracts/ColoringScene.hpp"
#include "app/core/Configs/ScenesConfig.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void BackButton::OnBackButtonClick() {
    // A second tap while the transition runs would save and load twice.
    if (going_) return;
    going_ = true;
    if (ColoringScene* m = coloringManager.get()) {
        m->StopReproduceColoring();
        m->SaveCurrentData();
        onBackButtonClickOnColoring();
    }
    if (auto* sounds = FindObjectOfType<Core::SoundsVibroManager>()) sounds->PlayClick();
    Dialogs::CommonUiManager* shell = FindObjectOfType<Dialogs::CommonUiManager>();
    if (shell) shell->HideDialogs();
    // Asked once before the transition, so the shell and the callback work from the same answer.
    const bool withAd = canShowInterstitial && canShowInterstitial();
    Ref<BackButton> self(this);
    auto afterCover = [self, withAd] {
        BackButton* b = self.get();
        if (!b) return;
        if (withAd && b->showInterstitial) {
            // The menu loads from the ad's closed action, so the return below keeps it from
            // loading here as well.
            b->showInterstitial([self] {
                if (BackButton* bb = self.get()) bb->LoadMenu();
            });
            return;
        }
        b->LoadMenu();
    };
    if (shell)
        shell->AnimateTransitionAndDoAction(withAd, afterCover);
    else
        afterCover();
}

void BackButton::LoadMenu() const {
    const std::string scene = scenesConfig ? scenesConfig->menuScene : std::string("MenuScene");
    SceneManager::LoadSceneAsync(scene);
}

void BackButton::VisitReferences(ReferenceVisitor& visit) { visit(coloringManager); }

}  // namespace Tintora::Coloring

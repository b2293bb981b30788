/*
 * Turns each back press into at most one step on the screen that is showing. The event callback
 * only raises a flag, and Update spends it by looking up the active scene's name and passing
 * control to MenuBack or ColoringBack. Both try CloseOpenDialogs first and go further only when it
 * found nothing to close. A press on any other scene is dropped.
 */
#include "app/scenes/NativeBackController.hpp"

#include "app/coloring/Panels/BackButton.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/dialogs/DialogManager.hpp"
#include "app/game/GameManager.hpp"
#include "app/common/SceneTransitionManager.hpp"
#include "app/menu/GalleryManager.hpp"
#include "app/menu/Settings/SettingsManager.hpp"
#include "engine/app/AppEvents.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

using namespace Engine;

namespace Tintora::Core {

void NativeBackController::Start() {
    if (GameManager* app = GameManager::Instance.get())
        if (app->config) _scenesConfig = app->config->scenesConfig;
}

// The key arrives as an event between frames; the step runs in the frame that took it in.
void NativeBackController::OnEnable() {
    _subscription = AppEvents::backPressed().Subscribe([this] { _pressed = true; }, this);
}

void NativeBackController::OnDisable() {
    AppEvents::backPressed().UnsubscribeOwner(this);
    // A press not yet spent is dropped here, so it cannot fire when the component is enabled
    // again.
    _pressed = false;
}

void NativeBackController::Update() {
    if (!_pressed) return;
    // Cleared before the cover check, so a press made under the cover is lost rather than saved
    // for when it lifts.
    _pressed = false;
    // While the transition cover (and the loading-ad sign on it) is up, a scene change or an
    // ad is on its way: the key must not act under it.
    for (Common::SceneTransitionManager* cover : FindObjectsOfType<Common::SceneTransitionManager>())
        if (cover->gameObject()->activeInHierarchy()) return;
    const std::string name = ActiveSceneName();
    if (name.empty()) return;
    if (name == MenuScene())
        MenuBack();
    else if (name == ColoringScene())
        ColoringBack();
}

std::string NativeBackController::ActiveSceneName() {
    _scenes.clear();
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        if (scene && scene->name() != StartScene()) _scenes.push_back(scene);
    }
    // The first loaded scene in SceneManager's order wins, the start scene left out; an empty name
    // makes Update do nothing.
    for (Scene* scene : _scenes)
        if (scene->isLoaded()) return scene->name();
    return {};
}

bool NativeBackController::CloseOpenDialogs() {
    // Gathered before the first CloseDialog call, so the result tells what was open at the press.
    std::vector<Dialogs::DialogManager*> open;
    for (Dialogs::DialogManager* dialog : FindObjectsOfType<Dialogs::DialogManager>())
        if (dialog->gameObject()->activeInHierarchy()) open.push_back(dialog);
    for (Dialogs::DialogManager* dialog : open) dialog->CloseDialog();
    return !open.empty();
}

void NativeBackController::MenuBack() {
    if (CloseOpenDialogs()) return;
    if (auto* gallery = FindObjectOfType<Menu::GalleryManager>();
        gallery && gallery->gameObject()->activeInHierarchy()) {
        gallery->CloseGallery();
        return;
    }
    if (auto* settings = FindObjectOfType<Menu::SettingsManager>();
        settings && settings->gameObject()->activeInHierarchy()) {
        settings->CloseSettings(false);
        return;
    }
    // Reached only with no dialog open and neither panel active.
    Application::Quit();
}

void NativeBackController::ColoringBack() {
    if (CloseOpenDialogs()) return;
    if (auto* back = FindObjectOfType<Coloring::BackButton>()) back->OnBackButtonClick();
}

}  // namespace Tintora::Core

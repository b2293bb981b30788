/*
 * Links the menu to the data updater's onFirstDataRecycled event. Awake claims Instance and
 * subscribes; the event then runs through ShowRateUsNativeDialog into a coroutine that waits
 * before it calls the app object. OnDestroy undoes both the subscription and the claim.
 */
#include "app/menu/dialogs/MenuDialogsManager.hpp"

#include <exception>

#include "app/core/Utils/GameSessionData.hpp"
#include "app/game/GameManager.hpp"
#include "app/road/RemoteDataUpdater.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/services/Intents.hpp"

namespace Tintora::Menu {

Engine::Ref<MenuDialogsManager> MenuDialogsManager::Instance;

void MenuDialogsManager::Awake() {
    // A later copy returns before it subscribes, so its own OnDestroy finds subscribed_ empty and
    // leaves the first one's Instance alone.
    if (MenuDialogsManager* first = Instance; first && first != this) {
        Engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    if (GameManager* app = GameManager::Instance.get()) {
        if (Remote::RemoteDataUpdater* updater = app->remoteDataUpdater) {
            updater->onFirstDataRecycled.Subscribe([this] { ShowRateUsNativeDialog(); }, this);
            // Remembered so that OnDestroy can unsubscribe from this same updater without going
            // through GameManager, which may be gone by then.
            subscribed_ = updater;
        }
    }
}

void MenuDialogsManager::OnDestroy() {
    if (Remote::RemoteDataUpdater* updater = subscribed_) updater->onFirstDataRecycled.UnsubscribeOwner(this);
    subscribed_ = nullptr;
    if (Instance.get() == this) Instance = nullptr;
}

void MenuDialogsManager::ShowRateUsNativeDialog() {
    // Not over the splash of the very first start.
    if (!Utils::GameSessionData::wasMenuLoaded) return;
    Engine::StartCoroutine(this, AskForReview());
}

Engine::Routine MenuDialogsManager::AskForReview() {
    co_await Engine::WaitForSeconds(kReviewDelay);
    // Looked up only after the wait, as the app object may have gone in the meantime.
    if (GameManager* app = GameManager::Instance.get()) app->TryShowInAppReview();
}

void MenuDialogsManager::OnGotoSettingsButtonClick() {
    // A std::exception thrown in here ends as a log entry and does not reach the click's caller.
    try {
        Engine::Log("Current activity " + Engine::Application::productName());
        Engine::Log("Package name " + Engine::Application::identifier());
        Engine::Intents::OpenAppSettings();
    } catch (const std::exception& e) {
        Engine::LogError(std::string("Opening the app's settings failed: ") + e.what());
    }
}

void MenuDialogsManager::VisitReferences(Engine::ReferenceVisitor& visit) { visit(communityDialog); }

}  // namespace Tintora::Menu

/*
 * Brings the menu up in steps that hang on two session flags. Awake starts a fresh catalogue read
 * on a return to the menu, and StartRoutine waits for wasDataDeserialised before it lets the
 * updater run. The updater's onFirstDataRecycled event, subscribed in OnEnable, then sets
 * wasFirstDataRecycled. OnDisable undoes the subscription and empties the community image cache.
 */
#include "app/menu/MenuManager.hpp"

#include <filesystem>
#include <system_error>

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/MusicManager.hpp"
#include "app/core/Remote/XmlLoader.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/MenuSessionData.hpp"
#include "app/road/RemoteDataUpdater.hpp"
#include "app/road/SimpleDownloader.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/Routines.hpp"

namespace Tintora::Menu {

using Utils::GameSessionData;

// On the first visit of a run this stops after the flag and leaves the catalogue read to others.
void MenuManager::Awake() {
    MenuSessionData::wasFirstDataRecycled = false;
    if (!GameSessionData::wasMenuLoaded) return;
    // Back from the colouring screen: nothing of the last visit's walks may run into the new
    // pages, and the updater waits for the catalogue being read now, not the one it replaces.
    if (Remote::RemoteDataUpdater* updater = MenuApp::Updater()) updater->StopRoutines();
    // Cleared before the load begins: set afterwards, it could wipe out the mark of a read that
    // had already finished, and StartRoutine would wait for ever.
    GameSessionData::wasDataDeserialised = false;
    if (Remote::XmlLoader* loader = MenuApp::Loader()) loader->LoadXmlData();
}

void MenuManager::Start() { Engine::StartCoroutine(this, StartRoutine()); }

Engine::Routine MenuManager::StartRoutine() {
    if (auto* music = Engine::FindObjectOfType<Core::MusicManager>()) music->PlayMusicClipIfNeeded(true);
    co_await Engine::WaitUntil([] { return GameSessionData::wasDataDeserialised; });
    // Reset before Init, so that an event raised during Init is not overwritten.
    MenuSessionData::wasFirstDataRecycled = false;
    if (Remote::RemoteDataUpdater* updater = MenuApp::Updater()) updater->Init();
    SetInitValues();
}

void MenuManager::SetInitValues() {
    if (Configs::GameConfig* config = MenuApp::Config()) config->currentSceneId = 0;
}

void MenuManager::OnEnable() {
    if (Remote::RemoteDataUpdater* updater = MenuApp::Updater()) {
        updater->onFirstDataRecycled.Subscribe([] { MenuSessionData::wasFirstDataRecycled = true; }, this);
        // Remembers the very updater subscribed to, because MenuApp may name another one, or none,
        // by the time OnDisable runs.
        updaterSubscribed_ = Engine::Ref<Engine::Component>(updater);
    }
}

void MenuManager::OnDisable() {
    // The cast holds because OnEnable stores nothing but a RemoteDataUpdater in this field.
    if (auto* updater = static_cast<Remote::RemoteDataUpdater*>(updaterSubscribed_.get()))
        updater->onFirstDataRecycled.UnsubscribeOwner(this);
    updaterSubscribed_ = {};
    ClearCachedSharedImages();
}

// Removes the folder itself along with its contents. The error_code overloads keep file system
// errors from throwing: a missing folder is no error, and a failed removal costs just a warning.
void MenuManager::ClearCachedSharedImages() {
    const std::string folder = Utils::Pathes::GetPathToCommunityImagesDirectory();
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) return;
    std::filesystem::remove_all(folder, ec);
    if (ec) Engine::LogWarning("Community image cache " + folder + " not removed: " + ec.message());
}

void MenuManager::VisitReferences(Engine::ReferenceVisitor& visit) { visit(tabsManager); }

}  // namespace Tintora::Menu

/*
 * Answers the menu's questions about shared services from two sources: an override held in this
 * file's globals, then the GameManager instance. With neither in place the getters return null, an
 * empty list or false, so callers have to check. IsTablet, which falls back to the device, and
 * PlayClick, which searches the scene, go one step further. The overrides are process-wide and
 * last until they are set to null or ClearOverrides runs.
 */
#include "app/menu/MenuApp.hpp"

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "engine/core/GameObject.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/DeviceUtils.hpp"
#include "app/core/Remote/XmlLoader.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/game/GameManager.hpp"
#include "app/core/Core/AdsManager.hpp"
#include "app/remote/CommunityImagesLoader.hpp"
#include "app/road/RemoteDataUpdater.hpp"
#include "app/road/SimpleDownloader.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Object.hpp"

namespace Tintora::Menu {

namespace {
// The catalogue is shared, so the override keeps it alive. The content service and the config are
// plain pointers: whoever sets them must keep them alive until the override is cleared. The scene
// components sit in Refs, and a Ref that resolves to null lets the lookup fall through to the app
// object.
std::shared_ptr<Struct::Vindel::Categories> gCatalogue;
Engine::ContentService* gContent = nullptr;
Configs::GameConfig* gConfig = nullptr;
Engine::Ref<Dialogs::CommonUiManager> gUi;
Engine::Ref<Remote::RemoteDataUpdater> gUpdater;
Engine::Ref<Remote::XmlLoader> gLoader;
Engine::Ref<Remote::CommunityImagesLoader> gCommunity;
std::function<bool(int, const std::string&)> gPublished;
std::function<std::vector<PublishedImage>()> gPublishedImages;
}  // namespace

std::shared_ptr<Struct::Vindel::Categories> MenuApp::Catalogue() {
    if (gCatalogue) return gCatalogue;
    GameManager* app = GameManager::Instance.get();
    return app ? app->itemsData : nullptr;
}

Engine::ContentService* MenuApp::Content() {
    if (gContent) return gContent;
    GameManager* app = GameManager::Instance.get();
    return app ? app->content.get() : nullptr;
}

Configs::GameConfig* MenuApp::Config() {
    if (gConfig) return gConfig;
    GameManager* app = GameManager::Instance.get();
    return app ? app->config.get() : nullptr;
}

Dialogs::CommonUiManager* MenuApp::UiManager() {
    if (Dialogs::CommonUiManager* ui = gUi.get()) return ui;
    GameManager* app = GameManager::Instance.get();
    return app ? app->uiManager.get() : nullptr;
}

// Has no override: without an app object there is no ad manager.
Core::AdsManager* MenuApp::Ads() {
    GameManager* app = GameManager::Instance.get();
    return app ? app->adsManager() : nullptr;
}

// The config's answer wins when there is a config, so a config set as an override also decides the
// layout that callers choose by this.
bool MenuApp::IsTablet() {
    if (Configs::GameConfig* c = Config()) return c->IsTablet();
    return Utils::DeviceUtils::IsTablet();
}

Remote::RemoteDataUpdater* MenuApp::Updater() {
    if (Remote::RemoteDataUpdater* u = gUpdater.get()) return u;
    GameManager* app = GameManager::Instance.get();
    return app ? app->remoteDataUpdater.get() : nullptr;
}

Remote::XmlLoader* MenuApp::Loader() {
    if (Remote::XmlLoader* l = gLoader.get()) return l;
    GameManager* app = GameManager::Instance.get();
    return app ? app->xmlLoader.get() : nullptr;
}

Remote::CommunityImagesLoader* MenuApp::CommunityLoader() {
    if (Remote::CommunityImagesLoader* l = gCommunity.get()) return l;
    GameManager* app = GameManager::Instance.get();
    return app ? app->communityImagesLoader.get() : nullptr;
}

void MenuApp::SetCommunityLoader(Remote::CommunityImagesLoader* loader) {
    gCommunity = Engine::Ref<Remote::CommunityImagesLoader>(loader);
}

// The app's sound manager comes first, then any found in the scene; with neither the click is
// silent. Callers need no check of their own.
void MenuApp::PlayClick() {
    GameManager* app = GameManager::Instance.get();
    Core::SoundsVibroManager* sounds = app ? app->soundVibroManager.get() : nullptr;
    if (!sounds) sounds = Engine::FindObjectOfType<Core::SoundsVibroManager>();
    if (sounds) sounds->PlayClick();
}

// An override answers alone: its false is final and the app object is not asked as well. Without
// an app object nothing counts as published.
bool MenuApp::IsPublished(int categoryId, const std::string& picName) {
    if (gPublished) return gPublished(categoryId, picName);
    GameManager* app = GameManager::Instance.get();
    return app && app->WasImagePublishedBefore(categoryId, picName);
}

void MenuApp::SetUpdater(Remote::RemoteDataUpdater* updater) {
    gUpdater = Engine::Ref<Remote::RemoteDataUpdater>(updater);
}
void MenuApp::SetLoader(Remote::XmlLoader* loader) { gLoader = Engine::Ref<Remote::XmlLoader>(loader); }
// Returns the list by value, so a caller can walk it over several frames while the stored one
// changes. An override that returns an empty list is taken at its word.
std::vector<PublishedImage> MenuApp::PublishedImages() {
    if (gPublishedImages) return gPublishedImages();
    GameManager* app = GameManager::Instance.get();
    return app ? app->publishedImagesData.files : std::vector<PublishedImage>{};
}

void MenuApp::SetPublishedImages(std::function<std::vector<PublishedImage>()> source) {
    gPublishedImages = std::move(source);
}

// An empty function tests as false in IsPublished, which is how a null brings the app object's
// answer back.
void MenuApp::SetPublishedTest(std::function<bool(int, const std::string&)> test) { gPublished = std::move(test); }

void MenuApp::SetCatalogue(std::shared_ptr<Struct::Vindel::Categories> catalogue) { gCatalogue = std::move(catalogue); }
void MenuApp::SetContent(Engine::ContentService* content) { gContent = content; }
void MenuApp::SetConfig(Configs::GameConfig* config) { gConfig = config; }
void MenuApp::SetUiManager(Dialogs::CommonUiManager* ui) { gUi = Engine::Ref<Dialogs::CommonUiManager>(ui); }

// Resets all nine globals above. An override added later has to be reset here too, or it leaks
// from one test into the next.
void MenuApp::ClearOverrides() {
    gCatalogue.reset();
    gContent = nullptr;
    gConfig = nullptr;
    gUi = {};
    gUpdater = {};
    gLoader = {};
    gCommunity = {};
    gPublished = nullptr;
    gPublishedImages = nullptr;
}

}  // namespace Tintora::Menu

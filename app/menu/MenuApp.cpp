#include "app/menu/MenuApp.hpp"

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "engine/core/GameObject.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/DeviceUtils.hpp"
#include "app/core/Remote/XmlLoader.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/road/RemoteDataUpdater.hpp"
#include "app/road/SimpleDownloader.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Object.hpp"

namespace Tintora::Menu {

namespace {
std::shared_ptr<Struct::Vindel::Categories> gCatalogue;
Engine::ContentService* gContent = nullptr;
Configs::GameConfig* gConfig = nullptr;
Engine::Ref<Dialogs::CommonUiManager> gUi;
Engine::Ref<Remote::RemoteDataUpdater> gUpdater;
Engine::Ref<Remote::XmlLoader> gLoader;
std::function<bool(int, const std::string&)> gPublished;
}  // namespace

std::shared_ptr<Struct::Vindel::Categories> MenuApp::Catalogue() { return gCatalogue; }
Engine::ContentService* MenuApp::Content() { return gContent; }
Configs::GameConfig* MenuApp::Config() { return gConfig; }
Dialogs::CommonUiManager* MenuApp::UiManager() { return gUi.get(); }

bool MenuApp::IsTablet() {
    if (Configs::GameConfig* c = Config()) return c->IsTablet();
    return Utils::DeviceUtils::IsTablet();
}

Remote::RemoteDataUpdater* MenuApp::Updater() { return gUpdater.get(); }
Remote::XmlLoader* MenuApp::Loader() { return gLoader.get(); }
void MenuApp::PlayClick() {
    if (auto* sounds = Engine::FindObjectOfType<Core::SoundsVibroManager>()) sounds->PlayClick();
}

bool MenuApp::IsPublished(int categoryId, const std::string& picName) {
    return gPublished ? gPublished(categoryId, picName) : false;
}

void MenuApp::SetUpdater(Remote::RemoteDataUpdater* updater) { gUpdater = Engine::Ref<Remote::RemoteDataUpdater>(updater); }
void MenuApp::SetLoader(Remote::XmlLoader* loader) { gLoader = Engine::Ref<Remote::XmlLoader>(loader); }
void MenuApp::SetPublishedTest(std::function<bool(int, const std::string&)> test) { gPublished = std::move(test); }

void MenuApp::SetCatalogue(std::shared_ptr<Struct::Vindel::Categories> catalogue) { gCatalogue = std::move(catalogue); }
void MenuApp::SetContent(Engine::ContentService* content) { gContent = content; }
void MenuApp::SetConfig(Configs::GameConfig* config) { gConfig = config; }
void MenuApp::SetUiManager(Dialogs::CommonUiManager* ui) { gUi = Engine::Ref<Dialogs::CommonUiManager>(ui); }

void MenuApp::ClearOverrides() {
    gCatalogue.reset();
    gContent = nullptr;
    gConfig = nullptr;
    gUi = {};
    gUpdater = {};
    gLoader = {};
    gPublished = nullptr;
}

}  // namespace Tintora::Menu

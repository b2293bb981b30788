#pragma once
// What the menu takes from the app object: the catalogue, the content service, the config, the
// UI shell, the updater and the catalogue loader. Tests set them here; otherwise they come from
// the app object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/PublishedImage.hpp"

namespace Engine {
class ContentService;
}
namespace Tintora::Core {
class AdsManager;
}
namespace Tintora::Configs {
class GameConfig;
}
namespace Tintora::Dialogs {
class CommonUiManager;
}
namespace Tintora::Struct::Vindel {
class Categories;
}
namespace Tintora::Remote {
class CommunityImagesLoader;
class RemoteDataUpdater;
class XmlLoader;
}  // namespace Tintora::Remote

namespace Tintora::Menu {

class MenuApp {
public:
    static std::shared_ptr<Struct::Vindel::Categories> Catalogue();
    static Engine::ContentService* Content();
    static Configs::GameConfig* Config();
    static Dialogs::CommonUiManager* UiManager();
    static bool IsTablet();
    // The ad manager of the build's store.
    static Core::AdsManager* Ads();
    static Remote::RemoteDataUpdater* Updater();
    static Remote::XmlLoader* Loader();
    static Remote::CommunityImagesLoader* CommunityLoader();
    static void PlayClick();
    // The user published this picture to the community.
    static bool IsPublished(int categoryId, const std::string& picName);
    // The user's publications in stored order.
    static std::vector<PublishedImage> PublishedImages();

    // Null clears the override.
    static void SetCatalogue(std::shared_ptr<Struct::Vindel::Categories> catalogue);
    static void SetContent(Engine::ContentService* content);
    static void SetConfig(Configs::GameConfig* config);
    static void SetUiManager(Dialogs::CommonUiManager* ui);
    static void SetUpdater(Remote::RemoteDataUpdater* updater);
    static void SetLoader(Remote::XmlLoader* loader);
    static void SetCommunityLoader(Remote::CommunityImagesLoader* loader);
    static void SetPublishedTest(std::function<bool(int, const std::string&)> test);
    static void SetPublishedImages(std::function<std::vector<PublishedImage>()> source);
    static void ClearOverrides();
};

}  // namespace Tintora::Menu

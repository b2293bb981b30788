#pragma once
// The one app object: it lives in the first scene, survives every scene load, runs the start-up
// of the whole app, and answers which pictures to suggest next and when to ask for a review.
// A copy that a scene brings along while another one runs destroys itself.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/game/GameManagerWithData.hpp"
#include "engine/routine/Routine.hpp"

class ReviewRequester;

namespace Engine {
class ContentService;
}
namespace Tintora::Remote {
class CommunityImagesLoader;
class ContentCatalogManager;
class HostController;
class PromoLoader;
class RemoteDataUpdater;
class XmlLoader;
}  // namespace Tintora::Remote

namespace Tintora {

class GameManager final : public Core::GameManagerWithData<Struct::Vindel::Categories> {
    ENGINE_COMPONENT(GameManager)

public:
    using ItemList = std::vector<std::shared_ptr<Struct::Vindel::Data::XmlItem>>;

    // Empty until the first app object wakes; empty again once it is destroyed.
    static Engine::Ref<GameManager> Instance;

    Engine::Ref<ReviewRequester> reviewRequester;
    Engine::Ref<Remote::XmlLoader> xmlLoader;
    Engine::Ref<Remote::RemoteDataUpdater> remoteDataUpdater;
    Engine::Ref<Remote::CommunityImagesLoader> communityImagesLoader;
    Engine::Ref<Remote::ContentCatalogManager> contentCatalogManager;
    Engine::Ref<Remote::HostController> hostController;
    Engine::Ref<Remote::PromoLoader> promoLoader;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;
    // Run each time the catalogue and the saved progress have been read.
    std::function<void()> onDataDeserialized;
    // The downloadable-content service of the run.
    std::shared_ptr<Engine::ContentService> content;
    // Services and settings the managers under this object use; they live as long as it does.
    std::vector<std::shared_ptr<void>> services;

    // The engine's plain additive load of the menu scene.
    void LoadMenuScene() override;
    void LoadSavedData() override;
    std::vector<Struct::ItemToSave> GetNextItems(int currentCollectionId, const std::string& currentItemName) override;
    // Parses the cached (or shipped) catalogue files, then reads the saved progress.
    void LoadLocalItemsData() override;

    // Start-up after the consent step and the session count.
    void LoadXmlDataOrFirstScene();
    // The host probe's answer: start-up goes on from here.
    void OnHostsChecked(bool isHostAvailable);

    // "PublishesCountKey": 2 on the first run, +1 on each start on another day of the month.
    static void UpdatePublicationAllowance(int dayOfMonth);
    static void AddPublication();

    void LoadRatedImagesData() { ratedImagesData.LoadRatedImagesData(); }
    void SaveRatedImagesData() { ratedImagesData.SaveRatedImagesData(); }
    void AddRatedImageToData(const std::string& pictureId, const std::string& fileNameWithOutExtension) {
        ratedImagesData.AddRatedImageToData(pictureId, fileNameWithOutExtension);
    }
    bool WasCommunityImageRatedBefore(const std::string& pictureId, const std::string& fileNameWithOutExtension) const {
        return ratedImagesData.WasCommunityImageRatedBefore(pictureId, fileNameWithOutExtension);
    }
    void LoadPublishedImagesData() { publishedImagesData.LoadPublishedImagesData(); }
    void SavePublishedImagesData() { publishedImagesData.SavePublishedImagesData(); }
    void AddPublishedImageToData(const std::string& url) { publishedImagesData.AddPublishedImageToData(url); }
    bool WasImagePublishedBefore(const std::string& pictureId) const {
        return publishedImagesData.WasImagePublishedBefore(pictureId);
    }
    bool WasImagePublishedBefore(int categoryId, const std::string& picName) const {
        return publishedImagesData.WasImagePublishedBefore(categoryId, picName);
    }
    int LikesOfPublishedImage(int categoryId, const std::string& picName) const {
        (void)categoryId;
        (void)picName;
        return 0;
    }

    // Every picture except the current one, those with saved progress and, online, those
    // neither shown nor downloaded; none when nothing remains.
    std::optional<ItemList> FindRandomNotMatchingItems(int collectionId, const std::string& itemName) const;
    void TryShowInAppReview();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine StartRoutine();
    // A uniform random pick among the candidates that pass `allowed`; null when none does.
    std::shared_ptr<Struct::Vindel::Data::XmlItem> Pick(
        const ItemList& candidates, const std::function<bool(const Struct::Vindel::Data::XmlItem&)>& allowed);

    std::mt19937 random_{std::random_device{}()};
    bool waitingForConsent_ = false;
    int pendingProbe_ = -1;
};

}  // namespace Tintora

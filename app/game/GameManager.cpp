#include "app/game/GameManager.hpp"

#include <algorithm>

#include "app/common/SceneTransitionManager.hpp"
#include "app/core/Configs/AudioConfig.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/NotificationsManager.hpp"
#include "app/core/Core/ReviewRequester.hpp"
#include "app/core/Remote/ContentCatalogManager.hpp"
#include "app/core/Remote/HostController.hpp"
#include "app/core/Remote/PromoLoader.hpp"
#include "app/core/Remote/XmlLoader.hpp"
#include "app/core/Struct/SavedData.hpp"
#include "app/core/Utils/CommonStrings.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/remote/CommunityImagesLoader.hpp"
#include "app/remote/CommunityRecords.hpp"
#include "app/services/AdMobConsentManager.hpp"
#include "engine/app/Driver.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/services/OverlayUi.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"

namespace Tintora {

using Engine::Prefs;
using Struct::ItemToSave;
using Struct::Vindel::Data::XmlItem;
using Utils::CommonStrings;
using Utils::GameSessionData;

Engine::Ref<GameManager> GameManager::Instance;

namespace {
constexpr int kTweensCapacity = 1250;
constexpr int kSequencesCapacity = 10;
constexpr int kFrameRate = 60;
constexpr int kReviewProgress = 70;
constexpr int kPhoneSuggestions = 6;
constexpr int kTabletSuggestions = 9;
// The desktop stand-ins for the phone's own screens draw on canvases above every app canvas.
bool SystemScreenOpen() {
    Engine::Scene* survivors = Engine::SceneManager::DontDestroyOnLoadScene();
    if (!survivors) return false;
    for (Engine::GameObject* root : survivors->GetRootGameObjects()) {
        if (!root->activeInHierarchy()) continue;
        const Engine::UI::Canvas* canvas = root->GetComponent<Engine::UI::Canvas>();
        if (canvas && canvas->sortingOrder >= Engine::OverlayUi::kSortingOrder) return true;
    }
    return false;
}
}  // namespace

void GameManager::Awake() {
    if (!Instance) {
        Instance = this;
        Engine::DontDestroyOnLoad(gameObject());
    } else if (Instance.get() != this) {
        Engine::Destroy(gameObject());
    }

    Engine::Screen::SetNeverSleep(true);
    Engine::Application::SetTargetFrameRate(kFrameRate);
    Engine::Tweens::Init(true, true, Engine::LogLevel::Error);
    Engine::Tweens::SetCapacity(kTweensCapacity, kSequencesCapacity);

    if (config) config->InitGameConfig();
    if (audioConfig) audioConfig->InitSoundConfig();

    if (Instance.get() == this) {
        // The community clients record likes and uploads in this object's lists.
        Engine::Ref<GameManager> self(this);
        Remote::CommunityRecords::addRatedImage = [self](const std::string& pictureId, const std::string& fileName) {
            if (GameManager* gm = self.get()) gm->AddRatedImageToData(pictureId, fileName);
        };
        Remote::CommunityRecords::addPublishedImage = [self](const std::string& url) {
            if (GameManager* gm = self.get()) gm->AddPublishedImageToData(url);
        };
        Remote::CommunityRecords::wasRated = [self](const std::string& pictureId, const std::string& fileName) {
            GameManager* gm = self.get();
            return gm && gm->WasCommunityImageRatedBefore(pictureId, fileName);
        };
        Remote::CommunityRecords::wasPublished = [self](const std::string& pictureId) {
            GameManager* gm = self.get();
            return gm && gm->WasImagePublishedBefore(pictureId);
        };
    }
}

void GameManager::Start() {
    if (Instance.get() != this) return;
    // A script's `settle` waits for start-up, until the catalogue is read and the splash has
    // gone, except while the consent form waits for the user; and, all run long, for the
    // transition cover while it fades or holds the ad sign, since it takes the taps meant for
    // the screen under it.
    Engine::Ref<GameManager> self(this);
    pendingProbe_ = Engine::Driver::AddPendingProbe([self] {
        GameManager* gm = self.get();
        if (!gm) return 0;
        const Dialogs::CommonUiManager* ui = gm->uiManager.get();
        const Common::SceneTransitionManager* cover = ui ? ui->transition() : nullptr;
        // A cover at rest waits for the next screen, unless a drawn system screen (an ad) waits
        // for the user on top of it.
        const int covering = cover && (cover->IsBusy() || (cover->IsCovering() && !SystemScreenOpen())) ? 1 : 0;
        if (gm->waitingForConsent_) return covering;
        const bool splashShowing = ui && ui->splash();
        return covering + (GameSessionData::wasDataDeserialised && !splashShowing ? 0 : 1);
    });
    Engine::StartCoroutine(this, StartRoutine());
}

void GameManager::OnDestroy() {
    if (Instance.get() == this || !Instance) { Remote::CommunityRecords::Clear(); }
    if (pendingProbe_ >= 0) Engine::Driver::RemovePendingProbe(pendingProbe_);
    pendingProbe_ = -1;
}

Engine::Routine GameManager::StartRoutine() {
    UpdatePublicationAllowance(Engine::WallClock::Now().day);

    if (Core::NotificationsManager* notifications = notificationsManager.get()) {
        std::shared_ptr<Configs::GameConfig> cfg = config;
        notifications->RequestAuthorization([cfg](bool state) {
            if (cfg) cfg->SetNotificationsState(state);
        });
    }

    co_await Engine::WaitForSeconds(0.5f);

    if (Core::AdMobConsentManager* consent = consentManager.get()) {
        consent->UpdateConsentStatus();
        waitingForConsent_ = true;
        Engine::Ref<Core::AdMobConsentManager> step(consent);
        // A consent manager destroyed mid-step can never complete; start-up goes on.
        std::function<bool()> done = [step] { return !step || step->wasCompleted(); };
        co_await Engine::WaitUntil(done);
        waitingForConsent_ = false;
    } else {
        // Nobody could ever answer; start-up must not wait for that.
        Engine::LogError("[Consent] No consent manager in the scene: the consent step is skipped.");
        GameSessionData::wasConsentCompleted = true;
    }

    if (config) config->IncrementSessionId();

    Remote::HostController* hosts = hostController.get();
    if (!hosts) {
        Engine::LogError("No host check in the scene: start-up goes on without a content host.");
        OnHostsChecked(false);
        co_return;
    }
    Engine::Ref<GameManager> self(this);
    hosts->CheckAccessToHosts([self](bool available) {
        if (GameManager* gm = self.get()) gm->OnHostsChecked(available);
    });
}

void GameManager::OnHostsChecked(bool isHostAvailable) {
    GameSessionData::isHostAvailable = isHostAvailable;
    if (Remote::ContentCatalogManager* catalogs = contentCatalogManager.get()) catalogs->UpdateContentCatalogs();
    LoadXmlDataOrFirstScene();
    LoadRatedImagesData();
    LoadPublishedImagesData();
}

namespace {

// Whether a loaded scene holds a component of this class, by its name: the authoring tool's
// classes live above this layer.
bool AnySceneHolds(std::string_view typeName) {
    for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i) {
        Engine::Scene* scene = Engine::SceneManager::GetSceneAt(i);
        if (!scene) continue;
        for (Engine::GameObject* root : scene->GetRootGameObjects())
            for (Engine::Component* c : root->GetComponentsInChildren<Engine::Component>(true))
                if (c->TypeName() == typeName) return true;
    }
    return false;
}

}  // namespace

void GameManager::LoadXmlDataOrFirstScene() {
    // The picture preparation tool's scene brings its own catalogue and has no menu.
    if (Engine::Application::isEditor() && AnySceneHolds("PreprocessingManager")) return;
    // A scene played on its own has no menu to go to.
    if (!Engine::Application::isEditor()) LoadMenuScene();
    if (Remote::XmlLoader* loader = xmlLoader.get()) {
        loader->LoadXmlData();
    } else {
        Engine::LogError("No catalogue loader in the scene: the shipped catalogue is read.");
        LoadLocalItemsData();
    }
}

void GameManager::LoadMenuScene() {
    if (!config) return;
    Engine::SceneManager::LoadScene(config->scenesConfig.menuScene, Engine::LoadSceneMode::Additive);
}

void GameManager::LoadLocalItemsData() {
    const std::shared_ptr<Struct::Vindel::Categories> previous = itemsData;
    itemsData = Remote::XmlLoader::LoadLocalItemsData(config && config->UseTestStruct());
    // A progress file that cannot be read keeps the run's progress from the catalogue replaced.
    if (itemsData) itemsData->LoadSavedData(previous.get());
    if (onDataDeserialized) onDataDeserialized();
    GameSessionData::wasDataDeserialised = true;
}

void GameManager::LoadSavedData() {
    if (itemsData) itemsData->LoadSavedData();
}

void GameManager::UpdatePublicationAllowance(int dayOfMonth) {
    if (Prefs::HasKey(CommonStrings::PublishesCountKey)) {
        if (Prefs::GetInt(CommonStrings::LastDayKey, 0) != dayOfMonth) AddPublication();
        Prefs::SetInt(CommonStrings::LastDayKey, dayOfMonth);
    } else {
        Prefs::SetInt(CommonStrings::PublishesCountKey, 2);
    }
}

void GameManager::AddPublication() {
    Prefs::SetInt(CommonStrings::PublishesCountKey, Prefs::GetInt(CommonStrings::PublishesCountKey, 2) + 1);
}

std::optional<GameManager::ItemList> GameManager::FindRandomNotMatchingItems(int collectionId,
                                                                             const std::string& itemName) const {
    if (!itemsData) return std::nullopt;
    const std::shared_ptr<Struct::SavedData>& saved = itemsData->GetSavedData();
    const bool offline = config && config->useOfflineData;
    ItemList out;
    for (const auto& item : itemsData->allItems) {
        if (!item) continue;
        if (item->categoryId == collectionId && item->itemName == itemName) continue;
        if (saved && saved->GetColoredItem(item->categoryId, item->itemName)) continue;
        if (!item->enabled && !item->wasDownloaded && !offline) continue;
        out.push_back(item);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::shared_ptr<XmlItem> GameManager::Pick(const ItemList& candidates,
                                           const std::function<bool(const XmlItem&)>& allowed) {
    ItemList pool;
    for (const auto& c : candidates)
        if (allowed(*c)) pool.push_back(c);
    if (pool.empty()) return nullptr;
    std::uniform_int_distribution<size_t> index(0, pool.size() - 1);
    return pool[index(random_)];
}

std::vector<ItemToSave> GameManager::GetNextItems(int currentCollectionId, const std::string& currentItemName) {
    std::vector<ItemToSave> out;
    std::optional<ItemList> found = FindRandomNotMatchingItems(currentCollectionId, currentItemName);
    if (!found) return out;
    const ItemList& candidates = *found;

    auto isFree = [](const XmlItem& i) { return i.type == Struct::ItemType::Free; };
    auto add = [&out](const std::shared_ptr<XmlItem>& item) {
        if (item) out.emplace_back(item->categoryId, item->itemName);
    };
    auto unused = [&out](const XmlItem& i) {
        return std::none_of(out.begin(), out.end(), [&i](const ItemToSave& s) { return s.itemName == i.itemName; });
    };

    std::shared_ptr<XmlItem> first = Pick(candidates, isFree);
    if (!first) first = Pick(candidates, [](const XmlItem&) { return true; });
    add(first);
    if (candidates.size() <= 1) return out;

    std::shared_ptr<XmlItem> second = Pick(candidates, [&](const XmlItem& i) { return isFree(i) && unused(i); });
    if (!second) second = Pick(candidates, unused);
    add(second);

    const size_t limit = config && config->isTablet ? kTabletSuggestions : kPhoneSuggestions;
    for (size_t pick = 2; pick < limit; ++pick) add(Pick(candidates, unused));
    return out;
}

void GameManager::TryShowInAppReview() {
    const int startedItems = itemsData ? itemsData->GetStartedItemsCount() : 0;
    const int sessionId = config ? config->sessionId : 0;
    const int prevStartedItems = Prefs::GetInt(CommonStrings::InAppReviewItemsKey, 0);
    const int prevSessionId = Prefs::GetInt(CommonStrings::InAppReviewSessionKey, -1);
    Engine::Log("[In-App-Review] TryShowInAppReview: startedItems = " + std::to_string(startedItems) +
                " | prevStartedItems = " + std::to_string(prevStartedItems) +
                "\nsessionId = " + std::to_string(sessionId) + " | prevSessionId = " + std::to_string(prevSessionId));
    if (prevSessionId == sessionId || startedItems == 0 || startedItems == prevStartedItems) return;
    const bool enough =
        startedItems >= 2 || (startedItems == 1 && itemsData->HasColoredItemWithProgress(kReviewProgress));
    if (!enough) return;
    Prefs::SetInt(CommonStrings::InAppReviewItemsKey, startedItems);
    Prefs::SetInt(CommonStrings::InAppReviewSessionKey, sessionId);
    if (ReviewRequester* requester = reviewRequester.get()) requester->Request();
}

void GameManager::VisitReferences(Engine::ReferenceVisitor& visit) {
    GameManagerWithData::VisitReferences(visit);
    visit(reviewRequester);
    visit(xmlLoader);
    visit(communityImagesLoader);
    visit(contentCatalogManager);
    visit(hostController);
    visit(promoLoader);
}

}  // namespace Tintora

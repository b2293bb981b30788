/*
 * Moves the player between the menu and the colouring scene, and holds small helpers for boosters,
 * colours, triangles and rect sizes. Both moves go through CoverAndThen, which settles the ad
 * question, covers the screen and then runs the step that loads the scene. Opening a picture also
 * fills GameSessionData in that step, and IsFreeModeUnlocked reads it from there. The catalogue,
 * config and ad manager are looked up at each use: an override wins, then the app object, then
 * null.
 */
#include "app/road/CommonUtils.hpp"

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Struct/Items.hpp"
#include "app/core/Utils/ColorUtils.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/game/GameManager.hpp"
#include "app/road/ContentUtils.hpp"
#include "app/core/Core/AdsManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/storage/ColorUtility.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Utils {

namespace {

CommonUtils::CatalogueSource catalogueOverride;
const Configs::GameConfig* configOverride = nullptr;
Engine::Ref<Core::AdsManager> adsOverride;

// Hides the shared dialogs, covers the screen and runs `next` once it is covered (and, with an
// ad, once the interstitial has closed).
void CoverAndThen(std::function<void()> next) {
    Dialogs::CommonUiManager* ui = ContentUtils::uiManager();
    if (ui) ui->HideDialogs();
    // Asked once, now: the answer holds for this change of screen.
    Engine::Ref<Core::AdsManager> ads(CommonUtils::adsManager());
    const bool withAd = ads && ads->CanShowInterstitialAd();
    // The answer in withAd goes to the cover and to this step alike, so both act on the same
    // decision even if an ad becomes ready or expires meanwhile.
    auto covered = [ads, withAd, next = std::move(next)] {
        Core::AdsManager* manager = ads.get();
        if (withAd && manager) {
            // The manager runs this exactly once, whether or not an ad could show.
            manager->ShowInterstitial(next);
        } else {
            next();
        }
    };
    if (ui) {
        ui->AnimateTransitionAndDoAction(withAd, std::move(covered));
    } else {
        covered();
    }
}

// Returns a copy, because without a config the name comes from the local defaults, which end with
// this call.
std::string ScenesName(bool coloring) {
    Configs::ScenesConfig defaults;
    const Configs::GameConfig* config = CommonUtils::config();
    const Configs::ScenesConfig& scenes = config ? config->scenesConfig : defaults;
    return coloring ? scenes.coloringScene : scenes.menuScene;
}

}  // namespace

void CommonUtils::SetCatalogueSource(CatalogueSource source) { catalogueOverride = std::move(source); }
// Kept as a plain pointer, unlike the ad manager's reference: the config must outlive its use here
// or be cleared with null.
void CommonUtils::SetConfig(const Configs::GameConfig* config) { configOverride = config; }
void CommonUtils::SetAdsManager(Core::AdsManager* ads) { adsOverride = ads; }

Core::AdsManager* CommonUtils::adsManager() {
    if (Core::AdsManager* ads = adsOverride) return ads;
    GameManager* app = GameManager::Instance.get();
    return app ? app->adsManager() : nullptr;
}

std::shared_ptr<Struct::Items> CommonUtils::catalogue() {
    // A source that is set decides alone: if it returns null, the app object is not asked.
    if (catalogueOverride) return catalogueOverride();
    GameManager* app = GameManager::Instance.get();
    return app ? app->itemsData : nullptr;
}

const Configs::GameConfig* CommonUtils::config() {
    if (configOverride) return configOverride;
    GameManager* app = GameManager::Instance.get();
    return app ? app->config.get() : nullptr;
}

void CommonUtils::LoadColoring(int collectionId, const std::string& itemName, const std::string& place) {
    CoverAndThen([collectionId, itemName, place] {
        std::shared_ptr<Struct::Items> items = catalogue();
        GameSessionData::Item = items ? items->FindItem(collectionId, itemName) : nullptr;
        // Item is never null after this line: a picture the catalogue does not hold gets a bare
        // item made from just its name.
        if (!GameSessionData::Item) GameSessionData::Item = std::make_shared<Struct::Item>(itemName);
        GameSessionData::CollectionId = collectionId;
        GameSessionData::CollectionName = items ? items->GetCollectionName(collectionId) : std::string();
        GameSessionData::place = place;
        Engine::SceneManager::LoadSceneAsync(ScenesName(true), Engine::LoadSceneMode::Single);
    });
}

void CommonUtils::LoadMenuFromColoring() {
    CoverAndThen([] { Engine::SceneManager::LoadSceneAsync(ScenesName(false), Engine::LoadSceneMode::Single); });
}

void CommonUtils::AddBoosters(const std::string& boosterKey, int amount) {
    // A key never stored and an amount of 3 write 5 + 3 = 8; a negative amount lowers the count.
    Engine::Prefs::SetInt(boosterKey, Engine::Prefs::GetInt(boosterKey, 5) + amount);
}

bool CommonUtils::EqualsWoAlpha(Engine::Color32 c1, Engine::Color32 c2) { return ColorUtils::EqualsWoAlpha(c1, c2); }

float CommonUtils::CalculateTriangleArea(Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3) {
    // Twice the signed area, from the cross product of two edges; its sign depends on the order of
    // the corners, hence the flip below. For (0,0), (4,0), (0,3) it is 0 - (-4 * 3) = 12, which
    // gives an area of 6.
    const float twice = (p2.y - p1.y) * (p1.x - p3.x) - (p1.x - p2.x) * (p3.y - p1.y);
    return 0.5f * (twice < 0 ? -twice : twice);
}

void CommonUtils::ChangeSizeDeltaX(Engine::UI::RectTransform* rect, float x) {
    if (!rect) return;
    Engine::Vector2 size = rect->sizeDelta();
    size.x = x;
    rect->SetSizeDelta(size);
}

void CommonUtils::ChangeSizeDeltaY(Engine::UI::RectTransform* rect, float y) {
    if (!rect) return;
    Engine::Vector2 size = rect->sizeDelta();
    size.y = y;
    rect->SetSizeDelta(size);
}

Engine::Color32 CommonUtils::ParseHtmlToColor32(const std::string& htmlStr) {
    Engine::Color color = Engine::Color::white();
    // The fallback is built afresh, so the result does not depend on what a failed parse left in
    // color.
    if (!Engine::ColorUtility::TryParseHtmlString(htmlStr, color)) return Engine::Color32(255, 255, 255, 255);
    return Engine::Color32(color);
}

bool CommonUtils::IsFreeModeUnlocked() {
    std::shared_ptr<Struct::Items> items = catalogue();
    if (!items || !GameSessionData::Item) return false;
    return items->HasFreeMode(GameSessionData::CollectionId, GameSessionData::Item->itemName);
}

}  // namespace Tintora::Utils

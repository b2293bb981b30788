/*
 * Turns outside events into gallery changes while the component is enabled: offset and safe area
 * events move rect edges, and updater events go to the page adapter. The first data pass makes one
 * model per category and asks for the first scene, and later passes mark the pages that received
 * pictures. Both placement methods divide screen insets by the canvas scale and apply the result
 * to this object's rect and the grid's.
 */
#include "app/menu/CategoriesManager.hpp"

#include <set>

#include "app/common/SafeAreaDetection.hpp"
#include "app/common/ScreenInsets.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/road/RemoteDataUpdater.hpp"
#include "app/road/SimpleDownloader.hpp"

namespace Tintora::Menu {

void CategoriesManager::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(canvas);
    visit(categoriesGridAdapter);
    visit(rectTransform);
    visit(rtGridAdapter);
}

void CategoriesManager::Awake() {
    // References that are already set are kept; an empty one is filled from the matching
    // transform, and stays empty if that is no RectTransform.
    if (!rectTransform)
        rectTransform = Engine::Ref<Engine::UI::RectTransform>(dynamic_cast<Engine::UI::RectTransform*>(transform()));
    if (!rtGridAdapter && categoriesGridAdapter)
        rtGridAdapter = Engine::Ref<Engine::UI::RectTransform>(
            dynamic_cast<Engine::UI::RectTransform*>(categoriesGridAdapter->transform()));
}

void CategoriesManager::Start() {
    SetTopOffset();
    Configs::GameConfig* config = MenuApp::Config();
    // The present offset is applied here without waiting for a change event, and counts as 0 when
    // there is no config.
    SetBottomOffset(config ? config->CurrentOffset() : 0.0f);
}

void CategoriesManager::OnEnable() {
    if (Configs::GameConfig* config = MenuApp::Config())
        config->onOffsetChange.Subscribe([this](float offset) { SetBottomOffset(offset); }, this);
    if (Remote::RemoteDataUpdater* updater = MenuApp::Updater()) {
        updater->onFirstDataRecycled.Subscribe([this] { LoadCategories(); }, this);
        updater->onOnlineDataRecycled.Subscribe([this] { ShowRefreshButton(); }, this);
        // Kept so that OnDisable unsubscribes from this same updater, even if MenuApp gives
        // another one or none by then.
        updaterSubscribed_ = Engine::Ref<Engine::Component>(updater);
    }
    SafeAreaDetection::OnSafeAreaChanged.Subscribe([this] { SetTopOffset(); }, this);
}

void CategoriesManager::OnDisable() {
    if (Configs::GameConfig* config = MenuApp::Config()) config->onOffsetChange.UnsubscribeOwner(this);
    // The static_cast relies on OnEnable storing nothing but a RemoteDataUpdater in this
    // reference.
    if (auto* updater = static_cast<Remote::RemoteDataUpdater*>(updaterSubscribed_.get())) {
        updater->onFirstDataRecycled.UnsubscribeOwner(this);
        updater->onOnlineDataRecycled.UnsubscribeOwner(this);
    }
    updaterSubscribed_ = {};
    SafeAreaDetection::OnSafeAreaChanged.UnsubscribeOwner(this);
}

void CategoriesManager::LoadCategories() {
    CategoriesGridAdapter* adapter = categoriesGridAdapter;
    auto catalogue = MenuApp::Catalogue();
    if (adapter && catalogue) {
        // Models from an earlier call must go first, or they would stay in the list beside the new
        // ones.
        adapter->listOfCategories.clear();
        for (size_t i = 0; i < catalogue->categories.size(); ++i) {
            const auto& category = catalogue->categories[i];
            // The position in the catalogue serves as the page's id, so the pages must be made in
            // catalogue order.
            adapter->CreateNewCategory(static_cast<int>(i), category->categoryTitle, category);
        }
        adapter->StartWaitForLoadingDataAndUpdate();
    }
    // Stands outside the check above, so the first scene is asked for even without an adapter or a
    // catalogue.
    if (Dialogs::CommonUiManager* ui = MenuApp::UiManager()) ui->ShowFirstScene();
}

void CategoriesManager::ShowRefreshButton() {
    CategoriesGridAdapter* adapter = categoriesGridAdapter;
    Remote::RemoteDataUpdater* updater = MenuApp::Updater();
    if (!adapter || !updater) return;
    // Marking a page inserts its pictures and clears the updater's set.
    const std::set<int> pages = updater->categoryIdsOnDownloadedItems;
    for (int id : pages) adapter->SetNeedShowRefreshButtonToCategoryModel(id);
}

float CategoriesManager::Scale() const {
    const float s = Common::ScreenInsets::ScaleFactor(canvas.get());
    // The result is used as a divisor, so a zero or negative factor is replaced by 1.
    return s > 0.0f ? s : 1.0f;
}

template <class F>
void CategoriesManager::ForEachRect(F f) {
    Engine::UI::RectTransform* own = rectTransform;
    Engine::UI::RectTransform* grid = rtGridAdapter;
    if (own) f(*own, true);
    // If both references name the same rect it is visited once, as the own one; a second visit
    // would place it again from the grid's base.
    if (grid && grid != own) f(*grid, false);
}

void CategoriesManager::SetTopOffset() {
    if (!haveBase_) {
        if (rectTransform) baseTop_ = rectTransform->offsetMax().y;
        if (rtGridAdapter) baseTopGrid_ = rtGridAdapter->offsetMax().y;
        haveBase_ = true;
    }
    const float down = Common::ScreenInsets::TopInset() / Scale();
    ForEachRect([&](Engine::UI::RectTransform& r, bool own) {
        Engine::Vector2 max = r.offsetMax();
        // Counted from the built edge, not the current one: with a base of -20, an inset of 90 and
        // a scale of 3 the edge lands at -20 - 30 = -50, however often this runs.
        max.y = (own ? baseTop_ : baseTopGrid_) - down;
        r.SetOffsetMax(max);
    });
    alreadyMoved = true;
}

void CategoriesManager::SetBottomOffset(float offset) {
    const float bottom = (Common::ScreenInsets::BottomInset() + offset) / Scale();
    ForEachRect([&](Engine::UI::RectTransform& r, bool) {
        Engine::Vector2 min = r.offsetMin();
        // The bottom edge is replaced outright and its built value is not used: an inset of 60 and
        // an offset of 100 at scale 2 give 80.
        min.y = bottom;
        r.SetOffsetMin(min);
    });
}

}  // namespace Tintora::Menu

#pragma once
// The gallery: a horizontal list of pages, one per catalogue category, each holding its picture
// grid. A swipe comes to rest on a page; each page keeps its grid's position.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PerInstance.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridParams.hpp"
#include "app/menu/CategoriesGrid/Models/CategoryModel.hpp"
#include "app/menu/CategoriesGrid/ViewsHolders/CategoryVH.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/ui/DataList.hpp"
#include "engine/ui/ListAdapter.hpp"

namespace Tintora::Struct::Vindel {
class Categories;
}
namespace Tintora::Remote {
class UploadedData;
}

namespace Tintora::Menu {

class CategoriesGridAdapter : public Engine::UI::ListAdapter<CategoriesGridParams, CategoryVH> {
    ENGINE_COMPONENT(CategoriesGridAdapter)
public:
    static constexpr float kScrollToPageDuration = 0.7f;
    static constexpr float kSnapDuration = 0.3f;
    static constexpr float kMyGalleryBottomPadding = 70.0f;

    Engine::PerInstance<Engine::UI::DataList<CategoryModel>> Data;
    Engine::PerInstance<std::vector<CategoryModel>> listOfCategories;
    Engine::PerInstance<bool> alreadySavedPositions{false};
    Engine::PerInstance<float> valueNeededToRefreshCommunityCategory{300.0f};
    Engine::PerInstance<bool> needRefreshCommunity{false};

    CategoriesGridAdapter() = default;

    void CreateNewCategory(int categoryId, const std::string& categoryName,
                           std::shared_ptr<Struct::Vindel::Category> categoryData);
    // Puts the models made so far into the list.
    void UpdateData();
    void SaveMainScrollPosition();
    void ScrollToPage(int index);
    void OnRefreshButtonClick();
    void OnRefreshCommunityButtonClick();
    void InsertDownloadedItems();
    void SetNeedShowRefreshButtonToCategoryModel(int categoryId);
    void ShowRefreshButton(CategoryVH& holder, bool state);
    CategoryVH* GetCurrentCategoryVH() const;
    CategoryModel* GetCurrentCategoryModel();
    std::string GetCurrentCategoryXmlTitle() const;
    // From LoadCategories: models in, then the first position of the list.
    void StartWaitForLoadingDataAndUpdate();

    // The cells of a page, as they are built when it is first shown.
    static std::vector<ImageCellModel> MakeMyGalleryCells(const CategoryModel& model,
                                                          const Struct::Vindel::Categories& catalogue);
    static std::vector<ImageCellModel> MakeCategoryCells(const CategoryModel& model,
                                                         const Struct::Vindel::Categories& catalogue);
    // The page's name in the current language: the category list's own text, else its key.
    static std::string DisplayTitle(const Struct::Vindel::Categories& catalogue, int pageIndex);
    // The community page's cells of a downloaded list, in list order; publications of a picture
    // the catalogue does not hold are left out, as they have nothing to open.
    static std::vector<ImageCellModel> CreateCommunityItemsFromUploadedData(
        const CategoryModel& model, const Remote::UploadedData& data, const Struct::Vindel::Categories& catalogue);
    // Pictures of an ordinary page whose previews arrived since it was built.
    static std::vector<ImageCellModel> MakeDownloadedCells(const CategoryModel& model);

protected:
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    std::unique_ptr<CategoryVH> CreateViewsHolder(int itemIndex) override;
    void UpdateViewsHolder(CategoryVH& vh) override;
    void OnBeforeRecycleOrDisableViewsHolder(CategoryVH& vh, int newItemIndex) override;
    void OnBeforeDestroyViewsHolder(CategoryVH& vh, bool isActive) override;

private:
    Engine::Routine WaitForLoadingDataAndUpdate();
    Engine::Routine InitMainScrollPosition();
    Engine::Routine InitItemsForCollection(Engine::Ref<Engine::UI::RectTransform> root, int pageIndex);
    Engine::Routine ShowMyArtIconAtEndOfFrame(Engine::Ref<Engine::UI::RectTransform> root, int pageIndex);
    Engine::Routine SetNormalizedPos(Engine::Ref<Engine::UI::RectTransform> root, int pageIndex);
    void InitCommunityCollection(CategoryVH& holder, CategoryModel& model);
    void ShowCommunityCells(CategoryVH& holder, CategoryModel& model);
    void OnCommunityScrollPositionChanged(double value);
    void SaveNestedScrollPositions();
    void SaveGridPosition(CategoryVH& vh);
    // The holder still showing that page, or null.
    CategoryVH* HolderShowing(const Engine::Ref<Engine::UI::RectTransform>& root, int pageIndex) const;
    void Snap();

    Engine::PerInstance<bool> wasDragging_{false};
    // The category whose community list is on its way.
    Engine::PerInstance<std::weak_ptr<Struct::Vindel::Category>> communityDownloading_;
};

}  // namespace Tintora::Menu

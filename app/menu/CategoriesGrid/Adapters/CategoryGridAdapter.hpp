#pragma once
// One gallery page's picture grid. A click opens the picture: a free one at once (downloading
// its asset first when needed), an ad-locked one after a rewarded ad, a community one through
// the community dialog.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/PerInstance.hpp"
#include "app/menu/CategoriesGrid/Adapters/MyParams.hpp"
#include "app/menu/CategoriesGrid/Models/ImageCellModel.hpp"
#include "app/menu/CategoriesGrid/ViewsHolders/ImageCellVH.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/GridAdapter.hpp"

namespace Tintora::Menu {

class CategoryGridAdapter : public Engine::UI::GridAdapter<MyParams, ImageCellVH> {
    ENGINE_COMPONENT(CategoryGridAdapter)
public:
    Engine::Ref<Engine::GameObject> noPicturesIcon;
    Engine::Ref<Engine::GameObject> noPicturesMyArt;
    Engine::PerInstance<std::vector<ImageCellModel>> data;

    CategoryGridAdapter() = default;

    void SetItemsAndUpdate(const std::vector<ImageCellModel>& items);
    void AddItemsAndUpdate(const std::vector<ImageCellModel>& items);
    void ClearItemsAndUpdate();
    void NotifyAdapter();
    void SetActiveNoPicturesIcon(bool state);
    void SetActiveNoPicturesIconMyArt(bool state);

    void OnItemClickHandler(const ImageCellModel& model);
    static void OnFreeItemClick(const ImageCellModel& model, const std::string& key);
    static void OnAdsItemClick(const ImageCellModel& model, const std::string& key);
    static void OnCommunityItemClick(const ImageCellModel& model, const std::string& key);

    // Before a click opens a picture: the page list keeps its position for the way back.
    Engine::PerInstance<std::function<void()>> onSavePositions;

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void OnCellViewsHolderCreated(ImageCellVH& cell, CellGroup& group) override;
    void UpdateCellViewsHolder(ImageCellVH& cell) override;
    void OnBeforeRecycleOrDisableCellViewsHolder(ImageCellVH& cell, int newCellIndex) override;
};

}  // namespace Tintora::Menu

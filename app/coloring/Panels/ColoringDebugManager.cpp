/*
 * Switches pictures by clearing the scene's old data, writing the new collection and item into the
 * shared GameSessionData, and then starting the scene on them.
 */
#include "app/coloring/Panels/ColoringDebugManager.hpp"

#include "app/coloring/Contracts/ColoringScene.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Struct/Items.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "engine/core/GameObject.hpp"

namespace Tintora::Coloring {

void ColoringDebugManager::StartNewPic() {
    ColoringScene* manager = generalColoringManager.get();
    if (manager) manager->ClearPrevData();
    // The flag starts false, so the first call takes 1_color, the second 87_color, the third
    // 1_color again.
    const std::string name = _firstPick ? SecondPicture : FirstPicture;
    _firstPick = !_firstPick;
    Utils::GameSessionData::CollectionId = 0;
    Utils::GameSessionData::Item = data ? data->FindItem(0, name) : std::shared_ptr<Struct::Item>();
    if (manager) manager->StartNewPicture();
}

void ColoringDebugManager::VisitReferences(Engine::ReferenceVisitor& visit) { visit(generalColoringManager); }

}  // namespace Tintora::Coloring

/*
 * Runs free colouring, where each successful tap gives one layer the current gradient, with undo,
 * redo, saving and replay. Data holds the state and meshesManager draws it: an action changes Data
 * first and is drawn only if Data accepts it. Init or Refresh creates Data, and both need a loaded
 * asset; before that, taps colour nothing, undo and redo do nothing and saving reports -1.
 */
#include "app/coloring/ColoringFreeMode/ColoringFreeModeManager.hpp"

#include <filesystem>

#include "app/coloring/ColoringFreeMode/FreeModeStateFile.hpp"
#include "app/coloring/ColoringSurroundManager.hpp"
#include "app/coloring/GeneralColoringManager.hpp"
#include "app/coloring/Camera/CustomTouchCamera.hpp"
#include "app/coloring/PreviewManager.hpp"
#include "app/coloring/SVGLayersColorsModifier.hpp"
#include "app/coloring/SplashesPool.hpp"
#include "app/coloring/Utils/SvgUtils.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Struct/Items.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Log.hpp"

using namespace Engine;

namespace Tintora::Coloring {

std::optional<FreeModePreservationData> ColoringFreeModeManager::LoadPrevData() {
    return FreeModeStateFile::Load(Utils::Pathes::GetPathToDataFreeMode());
}

// Without an asset it returns early, with Data as it was and neither event raised.
void ColoringFreeModeManager::Init() {
    const VectorAsset* asset = svgAsset();
    if (!asset) return;
    std::optional<FreeModePreservationData> loaded = LoadPrevData();
    // Noted before loaded is moved into the new data, since its content cannot be relied on
    // afterwards.
    const bool hadState = loaded.has_value();
    Data = std::make_shared<FreeModeData>(asset->layers, 1, std::move(loaded));
    if (FreeModeFrontMeshesManager* m = meshesManager.get()) {
        m->InstantiateMeshes(*asset);
        // What the data holds after its checks, so the screen shows what a save would write.
        m->SetTapPositionAndGradientColor(hadState ? &Data->PreservationData() : nullptr, nullptr);
    }
    SetInitValues();
    if (onFreeModeInitialized) onFreeModeInitialized();
    if (onStartColoringEvent) onStartColoringEvent();
}

void ColoringFreeModeManager::SetInitValues() {
    if (Data) Data->CurrentGradient = startGradient;
}

// The event is raised even when the tap coloured nothing.
void ColoringFreeModeManager::OnTap(Vector2 worldPos, float offset) {
    DoFloodfill(worldPos, offset);
    if (onTapClick) onTapClick();
}

bool ColoringFreeModeManager::DoFloodfill(Vector2 worldPos, float offset) {
    const VectorAsset* asset = svgAsset();
    FreeModeFrontMeshesManager* meshes = meshesManager.get();
    if (!asset || !Data || !meshes) return false;
    const int layerId = Utils::SvgUtils::GetUncoloredLayerAtPoint(asset->layers, worldPos, offset);
    if (layerId < 0) return false;
    // DoColorLayerId comes last because it changes Data. Were it to run before the range tests, a
    // layer with no mesh could be recorded as coloured and never drawn.
    if (layerId >= static_cast<int>(Data->PreservationData().colors.size()) || layerId >= meshes->MeshCount() ||
        !Data->DoColorLayerId(layerId, worldPos))
        return false;
    const GradientColor color = Data->CurrentGradient;
    if (SplashesPool* pool = splashes()) {
        CustomTouchCamera* cam = touchCamera();
        pool->Spawn({worldPos.x, worldPos.y, 0}, cam ? cam->GetScaleFactor() : 1.0f, color.firstColor);
    }
    // The back mesh copies the layer's old gradient and tap position before the front mesh takes
    // the new colour. In the other order both would hold the new colour and the dissolve would
    // have nothing to reveal.
    FrontMeshStruct back = meshes->CreateBackMesh(layerId);
    meshes->SetGradientToBackMesh(back, meshes->GetGradientFrontMesh(layerId));
    meshes->SetTapPositionToBackMesh(back, meshes->GetTapPositionFrontMesh(layerId));
    meshes->SetGradientToFrontMesh(layerId, color);
    meshes->AnimateDissolve(back, layerId, worldPos, color, false, -1.0f);
    return true;
}

// A negative currentTapId means there is nothing to undo, and the event is raised only after an
// undo that took place. The back mesh gets the gradient handed back by Data while the front is not
// recoloured here, the reverse of a tap, where the back mesh keeps the old colour.
void ColoringFreeModeManager::DoUndo() {
    FreeModeFrontMeshesManager* meshes = meshesManager.get();
    if (!Data || !meshes || Data->PreservationData().currentTapId < 0) return;
    int layerId = 0;
    GradientColor previous;
    Vector2 tapPosition, previousTapPosition;
    if (!Data->DoUndo(layerId, previous, tapPosition, previousTapPosition)) return;
    FrontMeshStruct back = meshes->CreateBackMesh(layerId);
    meshes->SetGradientToBackMesh(back, previous);
    meshes->AnimateDissolve(back, layerId, previousTapPosition, previous, true, -1.0f);
    if (onUndoClick) onUndoClick();
}

// Drawn like a tap, but layer, gradient and tap point come from Data, so CurrentGradient plays no
// part and no splash is spawned.
void ColoringFreeModeManager::DoRedo() {
    FreeModeFrontMeshesManager* meshes = meshesManager.get();
    if (!Data || !meshes || !Data->PreservationData().RedoReady()) return;
    int layerId = 0;
    GradientColor redone;
    Vector2 tapPosition;
    if (!Data->DoRedo(layerId, redone, tapPosition)) return;
    FrontMeshStruct back = meshes->CreateBackMesh(layerId);
    meshes->SetGradientToBackMesh(back, meshes->GetGradientFrontMesh(layerId));
    meshes->SetTapPositionToBackMesh(back, meshes->GetTapPositionFrontMesh(layerId));
    meshes->SetGradientToFrontMesh(layerId, redone);
    meshes->AnimateDissolve(back, layerId, tapPosition, redone, false, -1.0f);
    if (onRedoClick) onRedoClick();
}

// The white colours are set first because their number comes from the old Data. The saved file is
// removed so that a later Init does not load it again, and the error code keeps a missing file
// from throwing. The meshes are refreshed last, after Data has been replaced and the listeners
// told.
void ColoringFreeModeManager::Refresh() {
    const VectorAsset* asset = svgAsset();
    if (!asset) return;
    ClearPreviousColoring();
    std::error_code ec;
    std::filesystem::remove(Utils::Pathes::GetPathToDataFreeMode(), ec);
    Data = std::make_shared<FreeModeData>(asset->layers, 1, std::nullopt);
    SetInitValues();
    if (onRefreshClick) onRefreshClick();
    if (FreeModeFrontMeshesManager* m = meshesManager.get()) m->Refresh();
}

void ColoringFreeModeManager::ClearPreviousColoring() {
    if (Data)
        if (SVGLayersColorsModifier* mod = colorsModifier())
            mod->SetCustomColors(std::vector<Color32>(Data->svgColors.size(), Color32{255, 255, 255, 255}));
}

void ColoringFreeModeManager::ClearMeshes() {
    if (FreeModeFrontMeshesManager* m = meshesManager.get()) m->RemoveAllMeshes();
}

// Returns the percentage, or -1 when there is no data or the save reports a negative value; in
// both cases the item's progress stays untouched. Without a current item or item list the state is
// still saved and the percentage returned.
int ColoringFreeModeManager::SaveStateAndProgress() {
    if (!Data) return -1;
    const int percent = Data->SaveCurrentData(Utils::Pathes::GetPathToDataFreeMode());
    if (percent < 0) return -1;
    const auto& item = Utils::GameSessionData::Item;
    Struct::Items* items = Manager ? Manager->items.get() : nullptr;
    if (items && item) {
        const int collection = Utils::GameSessionData::CollectionId;
        items->SetFreeModeProgressItem(collection, item->itemName, percent);
        // 89 stores the progress only, 90 also marks the item as finished. A later, lower
        // percentage does not take the mark back here.
        if (percent >= 90) items->SetItemWasFinished(collection, item->itemName);
    }
    return percent;
}

void ColoringFreeModeManager::SaveCurrentData() { SaveStateAndProgress(); }

void ColoringFreeModeManager::SaveCurrentProgress() {
    // Without data (a load that failed or has not finished) nothing is written, so the saved
    // state and preview are never replaced by a blank picture.
    if (!Data) {
        Log("[Coloring] nothing to save: the picture is not loaded");
        return;
    }
    SaveStateAndProgress();
    if (PreviewManager* p = previewManager()) p->SavePreviewFreeMode();
}

// A replay needs at least as many user actions as taps, and progress above 24: exactly 24 is
// refused.
bool ColoringFreeModeManager::CanShowReproduction() const {
    if (!Data) return false;
    const auto& pd = Data->PreservationData();
    return pd.userActions.size() >= pd.taps.size() && Data->GetProgress() > 24;
}

void ColoringFreeModeManager::ReproduceColoring(std::function<void()> onComplete) {
    FreeModeFrontMeshesManager* m = meshesManager.get();
    if (m && CanShowReproduction()) {
        // Copied before the move on the next line, as StopReproduceColoring needs the same
        // callback later.
        _onReproduceColoringComplete = onComplete;
        m->ReproduceColoring(Data->PreservationData(), std::move(onComplete));
    } else if (onComplete) {
        // When no replay can run the callback is called at once, so a caller waiting for the end
        // still goes on.
        onComplete();
    }
}

void ColoringFreeModeManager::StopReproduceColoring() {
    if (FreeModeFrontMeshesManager* m = meshesManager.get(); m && Data)
        m->CancelReproducing(Data->PreservationData(), _onReproduceColoringComplete);
}

// The base call comes first, so the containers are switched and this mode is registered before the
// colours turn white. Without Data the number of colours is unknown and they are left alone.
void ColoringFreeModeManager::SetModeState(bool state) {
    ColoringManager::SetModeState(state);
    if (state && Data)
        if (SVGLayersColorsModifier* mod = colorsModifier())
            mod->SetCustomColors(std::vector<Color32>(Data->svgColors.size(), Color32{255, 255, 255, 255}));
}

void ColoringFreeModeManager::OnWorkDoneButtonClick() { FinishLevel(); }

void ColoringFreeModeManager::FinishLevel() { ColoringManager::FinishLevel(); }

void ColoringFreeModeManager::OnBackToWorkButtonClick() {
    if (onBackToWorkClickEvent) onBackToWorkClickEvent();
    if (ColoringSurroundManager* s = surroundManager()) s->StartSurrounds();
    if (CustomTouchCamera* cam = touchCamera()) cam->SetEnabled(true);
}

// White also stands for missing data and for an id out of range, so a white result does not prove
// that the layer exists.
GradientColor ColoringFreeModeManager::FindGradientColorById(int id) const {
    if (!Data) return GradientColor::White();
    const auto& colors = Data->PreservationData().colors;
    return id >= 0 && id < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(id)] : GradientColor::White();
}

// Affects later taps only; layers already coloured keep their gradient.
void ColoringFreeModeManager::OnPaletteButtonClicked(GradientColor color) {
    if (Data) Data->CurrentGradient = color;
}

void ColoringFreeModeManager::OnSelectedColorClicked(GradientColor color) {
    Log("Click on selected color");
    if (Data) Data->CurrentGradient = color;
}

}  // namespace Tintora::Coloring

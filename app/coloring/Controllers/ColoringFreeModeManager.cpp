/*
 * Turns taps into gradient fills on the open picture and keeps the record, the overlay meshes and
 * the colour tools in step. Init loads the stored state into Data and shares that object with the
 * eyedropper, then wires each colour source to a handler that sets Data->CurrentGradient. A tap
 * goes from OnTap to DoFloodfill, which records the fill in Data and then animates a front and a
 * back mesh; undo and redo step through the same record. Saving writes Data to disk and the
 * percentage to the catalogue. Data is null until Init has found a loaded asset, so most entry
 * points check it first.
 */
#include "app/coloring/Controllers/ColoringFreeModeManager.hpp"

#include <filesystem>

#include "app/coloring/Model/FreeMode/FreeModeStateFile.hpp"
#include "app/coloring/Palette/FreeModePalette.hpp"
#include "app/coloring/Panels/FreeModeUiManager.hpp"
#include "app/coloring/Tools/ColorCircleManager.hpp"
#include "app/coloring/Tools/ColorSelector.hpp"
#include "app/coloring/Tools/ColorSelectorManager.hpp"
#include "app/coloring/Tools/Pipette.hpp"
#include "app/coloring/Tools/PipetteManager.hpp"
#include "app/coloring/Tools/PipetteSelector.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "app/coloring/View/ColoringSurroundManager.hpp"
#include "app/coloring/Finish/FinishScreenManager.hpp"
#include "app/coloring/Panels/GeneralUiManager.hpp"
#include "app/coloring/Controllers/GeneralColoringManager.hpp"
#include "app/coloring/Camera/CustomTouchCamera.hpp"
#include "app/coloring/View/PreviewManager.hpp"
#include "app/coloring/View/SVGLayersColorsModifier.hpp"
#include "app/coloring/View/SplashesPool.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Struct/Items.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Log.hpp"

using namespace Engine;

namespace Tintora::Coloring {

// Besides the state, the call fills _stateFileUnreadable, which Refresh and both save methods
// consult later. An empty result alone therefore doesn't tell whether there was no usable state or
// a file that must be kept.
std::optional<FreeModePreservationData> ColoringFreeModeManager::LoadPrevData() {
    return FreeModeStateFile::Load(Utils::Pathes::GetPathToDataFreeMode(), &_stateFileUnreadable);
}

// Needs the renderer's asset, so the scene controller calls it after the picture has loaded.
// Without an asset it returns before touching Data, and none of the start events fire. The order
// inside matters: Data comes first because the eyedropper and the meshes are given it, and the
// palettes are set up before SetInitValues asks them for a colour.
void ColoringFreeModeManager::Init() {
    const VectorAsset* asset = svgAsset();
    if (!asset) return;
    std::optional<FreeModePreservationData> loaded = LoadPrevData();
    const bool hadState = loaded.has_value();
    Data = std::make_shared<FreeModeData>(asset->layers, 1, std::move(loaded));
    if (PipetteManager* p = pipetteManager.get()) {
        // The callbacks hold a Ref and look it up on each call, so one that fires after this
        // object is gone does nothing. The same pattern is used for the colour wheel and the
        // palette below.
        Ref<ColoringFreeModeManager> self(this);
        p->Init(
            Manager && Manager->GetSvgRenderer() ? Manager->GetSvgRenderer()->asset()
                                                 : std::shared_ptr<const VectorAsset>(),
            Data, this, colorsModifier(),
            [self](bool state) {
                if (ColoringFreeModeManager* f = self.get()) f->OnPipetteClicked(state);
            },
            [self](GradientColor c) {
                if (ColoringFreeModeManager* f = self.get()) f->OnPipettedColorClicked(c);
            });
    }
    if (ColorSelectorManager* s = selectorManager.get()) {
        Ref<ColoringFreeModeManager> self(this);
        s->Init([self](GradientColor c) {
            if (ColoringFreeModeManager* f = self.get()) f->OnSelectedColorClicked(c);
        });
    }
    {
        Ref<ColoringFreeModeManager> self(this);
        auto onPaletteClick = [self](GradientColor c) {
            if (ColoringFreeModeManager* f = self.get()) f->OnPaletteButtonClicked(c);
        };
        FreeModeUiManager* ui = uiManager.get();
        // The tool layer takes over the palette given directly only when it has none of its own.
        // After this, CurrentPalette finds the one in the tool layer, and the disable callback is
        // set on that one.
        if (ui && !ui->palette) ui->palette = palette;
        if (FreeModePalette* p = CurrentPalette())
            p->onDisablePipette = [self] {
                if (ColoringFreeModeManager* f = self.get()) f->DisablePipetteFromPalette();
            };
        // With a tool layer, the click handler goes through it; the palette is initialised
        // directly only when there is no such layer.
        if (ui)
            ui->Init(onPaletteClick);
        else if (FreeModePalette* p = palette.get())
            p->Init(onPaletteClick);
    }
    // The meshes must exist before gradients can be put on them, hence InstantiateMeshes first.
    // With no stored state, null is passed in place of the record.
    if (FreeModeFrontMeshesManager* m = meshesManager.get()) {
        m->pictureRenderer = svgRenderer();
        m->InstantiateMeshes(*asset);
        // What the data holds after its checks, so the screen shows what a save would write.
        m->SetTapPositionAndGradientColor(hadState ? &Data->PreservationData() : nullptr, nullptr);
    }
    // The first gradient and the undo and redo buttons are set before the events go out, so a
    // listener finds the mode ready for use.
    SetInitValues();
    if (onFreeModeInitialized) onFreeModeInitialized();
    if (onStartColoringEvent) onStartColoringEvent();
}

// Chooses the gradient the next fill will use. The tool layer's palette comes first and is also
// given the record, then the direct palette, then startGradient. Init and Refresh both end up
// here, and both must have created Data before the call.
void ColoringFreeModeManager::SetInitValues() {
    if (!Data) return;
    FreeModeUiManager* ui = uiManager.get();
    FreeModePalette* p = palette.get();
    if (ui && ui->palette)
        Data->CurrentGradient = ui->SetInitValue(0, Data->PreservationData());
    else
        Data->CurrentGradient = p ? p->SetInitValue(0) : startGradient;
    UpdateUndoRedo();
}

void ColoringFreeModeManager::UpdateUndoRedo() {
    if (FreeModeUiManager* ui = uiManager.get(); ui && Data) ui->UpdateUndoRedo(Data->PreservationData());
}

void ColoringFreeModeManager::PlayClick() {
    if (auto* sounds = FindObjectOfType<Core::SoundsVibroManager>()) sounds->PlayClick();
}

// Once a handler has set _colorChosen, the palette is no longer asked, and Refresh leaves the flag
// as it is. With no palette at all the answer is yes, since CurrentGradient then holds
// startGradient, a real colour.
bool ColoringFreeModeManager::HasColorToFill() const {
    if (_colorChosen) return true;
    const FreeModePalette* p = CurrentPalette();
    return !p || p->HasGivenColor();
}

// While the eyedropper is active a tap does not fill. The buttons are updated and onTapClick is
// called in either case, so a listener can't take the event as proof of a fill.
void ColoringFreeModeManager::OnTap(Vector2 worldPos, float offset) {
    PipetteManager* p = pipetteManager.get();
    // A fill recorded now would be white: it shows nothing, yet the progress would count it.
    if ((!p || !p->IsPipetteActive()) && HasColorToFill()) DoFloodfill(worldPos, offset);
    UpdateUndoRedo();
    if (onTapClick) onTapClick();
}

// Fills the layer under the point and moves its old look to a temporary back mesh, so that the new
// gradient can grow over it. Returns false, with no mesh touched, when there is no layer there or
// the record refuses the tap.
bool ColoringFreeModeManager::DoFloodfill(Vector2 worldPos, float offset) {
    const VectorAsset* asset = svgAsset();
    FreeModeFrontMeshesManager* meshes = meshesManager.get();
    if (!asset || !Data || !meshes) return false;
    const int layerId = Utils::SvgUtils::GetUncoloredLayerAtPoint(asset->layers, worldPos, offset);
    if (layerId < 0) return false;
    // Both range checks stand before DoColorLayerId because that call records the tap. With 10
    // colours but only 8 meshes, layer 8 is turned down here; recorded first, it would sit in the
    // history with no mesh to show it.
    if (layerId >= static_cast<int>(Data->PreservationData().colors.size()) || layerId >= meshes->MeshCount() ||
        !Data->DoColorLayerId(layerId, worldPos))
        return false;
    const GradientColor color = Data->CurrentGradient;
    if (SplashesPool* pool = splashes()) {
        CustomTouchCamera* cam = touchCamera();
        pool->Spawn({worldPos.x, worldPos.y, 0}, cam ? cam->GetScaleFactor() : 1.0f, color.firstColor);
    }
    // The back mesh takes the front mesh's gradient and tap point before the front one gets the
    // new colour. In the other order both would carry the new gradient and the old look would be
    // lost to the animation.
    FrontMeshStruct back = meshes->CreateBackMesh(layerId);
    meshes->SetGradientToBackMesh(back, meshes->GetGradientFrontMesh(layerId));
    meshes->SetTapPositionToBackMesh(back, meshes->GetTapPositionFrontMesh(layerId));
    meshes->SetGradientToFrontMesh(layerId, color);
    meshes->AnimateDissolve(back, layerId, worldPos, color, false, -1.0f);
    // Only a fill that went through adds its gradient to the eyedropper's colours; refused taps
    // have returned by now.
    if (PipetteManager* p = pipetteManager.get())
        if (Pipette* tool = p->pipette.get()) tool->AddColor(color);
    return true;
}

// Steps the record back by one tap and animates the layer towards its earlier gradient. A
// currentTapId below zero means there is nothing left to undo, and it is tested before the click
// sound, so an idle press stays silent.
void ColoringFreeModeManager::DoUndo() {
    FreeModeFrontMeshesManager* meshes = meshesManager.get();
    if (!Data || !meshes || Data->PreservationData().currentTapId < 0) return;
    int layerId = 0;
    GradientColor previous;
    Vector2 tapPosition, previousTapPosition;
    PlayClick();
    if (!Data->DoUndo(layerId, previous, tapPosition, previousTapPosition)) return;
    // Unlike a fill or a redo, the back mesh here gets the gradient being restored, and the front
    // mesh's gradient is not set in this method. AnimateDissolve receives the previous tap point
    // and true for its direction argument, where the other two pass false.
    FrontMeshStruct back = meshes->CreateBackMesh(layerId);
    meshes->SetGradientToBackMesh(back, previous);
    meshes->AnimateDissolve(back, layerId, previousTapPosition, previous, true, -1.0f);
    UpdateUndoRedo();
    if (onUndoClick) onUndoClick();
}

// Repeats the mesh steps of DoFloodfill with the gradient and tap point taken from the record
// instead of CurrentGradient. No splash is spawned and the eyedropper gets no colour, since the
// original fill did both.
void ColoringFreeModeManager::DoRedo() {
    FreeModeFrontMeshesManager* meshes = meshesManager.get();
    if (!Data || !meshes || !Data->PreservationData().RedoReady()) return;
    int layerId = 0;
    GradientColor redone;
    Vector2 tapPosition;
    PlayClick();
    if (!Data->DoRedo(layerId, redone, tapPosition)) return;
    FrontMeshStruct back = meshes->CreateBackMesh(layerId);
    meshes->SetGradientToBackMesh(back, meshes->GetGradientFrontMesh(layerId));
    meshes->SetTapPositionToBackMesh(back, meshes->GetTapPositionFrontMesh(layerId));
    meshes->SetGradientToFrontMesh(layerId, redone);
    meshes->AnimateDissolve(back, layerId, tapPosition, redone, false, -1.0f);
    UpdateUndoRedo();
    if (onRedoClick) onRedoClick();
}

// Starts the same picture again from a blank record. The stored file goes too, unless it could not
// be read: then it stays, and because the flag stays set, saving remains off for this picture.
// ClearPreviousColoring runs while the old Data is still there to give the number of layers.
void ColoringFreeModeManager::Refresh() {
    const VectorAsset* asset = svgAsset();
    if (!asset) return;
    ClearPreviousColoring();
    std::error_code ec;
    // The error_code form reports a failed removal through ec instead of throwing, and a file that
    // does not exist is no error. The restart goes on either way.
    if (!_stateFileUnreadable) std::filesystem::remove(Utils::Pathes::GetPathToDataFreeMode(), ec);
    Data = std::make_shared<FreeModeData>(asset->layers, 1, std::nullopt);
    // The eyedropper reads and writes the new record, not the one just dropped.
    if (PipetteManager* p = pipetteManager.get()) p->_data = Data;
    SetInitValues();
    if (onRefreshClick) onRefreshClick();
    if (FreeModeFrontMeshesManager* m = meshesManager.get()) m->Refresh();
    if (CustomTouchCamera* cam = touchCamera()) cam->RefreshCamera();
}

// Paints the picture's layers white, one entry for each of Data->svgColors. The record and the
// overlay meshes are left alone, and nothing happens without Data, so a caller that drops Data has
// to call this first.
void ColoringFreeModeManager::ClearPreviousColoring() {
    if (Data)
        if (SVGLayersColorsModifier* mod = colorsModifier())
            mod->SetCustomColors(std::vector<Color32>(Data->svgColors.size(), Color32{255, 255, 255, 255}));
}

// Empties the colour tools only. Data->CurrentGradient keeps its value until SetInitValues or one
// of the colour handlers replaces it.
void ColoringFreeModeManager::ClearPalettes() {
    if (FreeModePalette* palette = CurrentPalette()) palette->ClearPalette();
    if (PipetteManager* p = pipetteManager.get())
        if (Pipette* tool = p->pipette.get()) tool->ClearTool();
    if (ColorSelectorManager* s = selectorManager.get())
        if (ColorSelector* tool = s->colorSelector.get()) tool->ClearTool();
}

void ColoringFreeModeManager::ClearMeshes() {
    if (FreeModeFrontMeshesManager* m = meshesManager.get()) m->RemoveAllMeshes();
}

// The catalogue is updated only after the state file has been written, so a failed write never
// raises the stored percentage. The result is still the percentage when there is no catalogue or
// no current item to update.
int ColoringFreeModeManager::SaveStateAndProgress() {
    if (!Data) return -1;
    if (_stateFileUnreadable) {
        Log("[Coloring] not saved: the stored state of this picture could not be read and is kept");
        return -1;
    }
    const int percent = Data->SaveCurrentData(Utils::Pathes::GetPathToDataFreeMode());
    if (percent < 0) return -1;
    const auto& item = Utils::GameSessionData::Item;
    GeneralColoringManager* scene = Scene();
    Struct::Items* items = scene ? scene->items.get() : nullptr;
    if (items && item) {
        const int collection = Utils::GameSessionData::CollectionId;
        items->SetFreeModeProgressItem(collection, item->itemName, percent);
        // From 90 percent on the picture counts as finished: 89 stores just the progress, 90
        // stores it and sets the mark. Nothing here takes the mark away if a later save has a
        // lower percentage.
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
    if (_stateFileUnreadable) return;  // the stored preview belongs to the stored state
    if (PreviewManager* p = previewManager()) p->SavePreviewFreeMode();
}

// The replay needs an action list at least as long as the list of taps, and progress above 24: a
// picture at 24 percent is refused, one at 25 is offered.
bool ColoringFreeModeManager::CanShowReproduction() const {
    if (!Data) return false;
    const auto& pd = Data->PreservationData();
    return pd.userActions.size() >= pd.taps.size() && Data->GetProgress() > 24;
}

// Calls onComplete at once when there is nothing to replay, so a caller must be ready for it to
// run before this method returns.
void ColoringFreeModeManager::ReproduceColoring(std::function<void()> onComplete) {
    FreeModeFrontMeshesManager* m = meshesManager.get();
    if (m && CanShowReproduction()) {
        // Copied before the move below empties the parameter. StopReproduceColoring hands this
        // copy to CancelReproducing.
        _onReproduceColoringComplete = onComplete;
        m->ReproduceColoring(Data->PreservationData(), std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void ColoringFreeModeManager::StopReproduceColoring() {
    if (FreeModeFrontMeshesManager* m = meshesManager.get(); m && Data)
        m->CancelReproducing(Data->PreservationData(), _onReproduceColoringComplete);
}

// The base class switches first; then, on entering the mode with a picture open, the layers turn
// white as in ClearPreviousColoring. Leaving the mode does not repaint them.
void ColoringFreeModeManager::SetModeState(bool state) {
    ColoringManager::SetModeState(state);
    if (state && Data)
        if (SVGLayersColorsModifier* mod = colorsModifier())
            mod->SetCustomColors(std::vector<Color32>(Data->svgColors.size(), Color32{255, 255, 255, 255}));
}

void ColoringFreeModeManager::OnWorkDoneButtonClick() {
    PlayClick();
    FinishLevel();
}

void ColoringFreeModeManager::FinishLevel() { ColoringManager::FinishLevel(); }

// Reverses what the scene controller's FinishLevel did: the finish canvas goes, the camera takes
// input again and both sets of controls return. The camera is reframed only if HideFinishCanvas
// returns true.
void ColoringFreeModeManager::OnBackToWorkButtonClick() {
    if (onBackToWorkClickEvent) onBackToWorkClickEvent();
    GeneralColoringManager* scene = Scene();
    FinishScreenManager* finish = scene ? scene->finishScreenManager.get() : nullptr;
    CustomTouchCamera* cam = touchCamera();
    // The finish framing moved and zoomed the camera: colouring resumes on the whole picture.
    if (finish && finish->HideFinishCanvas() && cam) cam->RefreshCamera();
    if (ColoringSurroundManager* s = surroundManager()) s->StartSurrounds();
    if (cam) cam->SetEnabled(true);
    if (FreeModeUiManager* ui = uiManager.get()) ui->ShowUi();
    if (scene)
        if (GeneralUiManager* ui = scene->uiManager.get()) ui->ShowUi();
}

// Any id outside the record gives white instead of reading past the end. With 5 colours, 4 is the
// last valid id, and both 5 and -1 give white.
GradientColor ColoringFreeModeManager::FindGradientColorById(int id) const {
    if (!Data) return GradientColor::White();
    const auto& colors = Data->PreservationData().colors;
    return id >= 0 && id < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(id)] : GradientColor::White();
}

// Switching the eyedropper on clears the selection in all three colour sources; switching it off
// lets the palette select its current colour again. CurrentGradient does not change here, only
// when a colour is picked.
void ColoringFreeModeManager::OnPipetteClicked(bool state) {
    PlayClick();
    Log("Click on pipette");
    PipetteManager* p = pipetteManager.get();
    Pipette* tool = p ? p->pipette.get() : nullptr;
    ColorSelector* selector = selectorManager ? selectorManager->colorSelector.get() : nullptr;
    FreeModePalette* palette = CurrentPalette();
    if (state) {
        if (palette) palette->UnselectColors();
        if (tool) tool->UnselectColors();
        if (selector) selector->UnselectColors();
    } else if (palette) {
        palette->SelectCurColor();
    }
    if (p)
        if (PipetteSelector* loupe = p->pipetteSelector.get()) loupe->UpdateState(state);
}

// The three colour handlers share one rule: the source that was clicked keeps its selection, the
// others lose theirs, and the eyedropper is switched off so that the next tap fills. Here the
// eyedropper's own swatches are the ones left selected.
void ColoringFreeModeManager::OnPipettedColorClicked(GradientColor color) {
    PlayClick();
    _colorChosen = true;
    Log("Click on pipetted color");
    if (Data) Data->CurrentGradient = color;
    PipetteManager* p = pipetteManager.get();
    if (p) {
        p->DisablePipette();
        if (PipetteSelector* loupe = p->pipetteSelector.get()) loupe->UpdateState(false);
    }
    if (FreeModePalette* palette = CurrentPalette()) palette->UnselectColors();
    if (ColorSelectorManager* s = selectorManager.get())
        if (ColorSelector* selector = s->colorSelector.get()) selector->UnselectColors();
}

void ColoringFreeModeManager::OnPaletteButtonClicked(GradientColor color) {
    PlayClick();
    _colorChosen = true;
    if (Data) Data->CurrentGradient = color;
    PipetteManager* p = pipetteManager.get();
    if (p) {
        p->DisablePipette();
        if (Pipette* tool = p->pipette.get()) tool->UnselectColors();
        if (PipetteSelector* loupe = p->pipetteSelector.get()) loupe->UpdateState(false);
    }
    if (ColorSelectorManager* s = selectorManager.get())
        if (ColorSelector* selector = s->colorSelector.get()) selector->UnselectColors();
}

void ColoringFreeModeManager::OnSelectedColorClicked(GradientColor color) {
    PlayClick();
    _colorChosen = true;
    Log("Click on selected color");
    if (Data) Data->CurrentGradient = color;
    PipetteManager* p = pipetteManager.get();
    if (p) {
        p->DisablePipette();
        if (Pipette* tool = p->pipette.get()) tool->UnselectColors();
    }
    if (FreeModePalette* palette = CurrentPalette()) palette->UnselectColors();
}

// Gives null when there is no manager or it is of another type, so callers test the result before
// using it.
GeneralColoringManager* ColoringFreeModeManager::Scene() const {
    return dynamic_cast<GeneralColoringManager*>(Manager.get());
}

void ColoringFreeModeManager::LoadColorIntoWheel(Color color) {
    if (ColorSelectorManager* selector = selectorManager.get())
        if (ColorCircleManager* wheel = selector->circleManager.get()) wheel->Init(color);
}

// Callers outside Init should use this and not the palette field, because the tool layer may hold
// a different palette.
FreeModePalette* ColoringFreeModeManager::CurrentPalette() const {
    if (FreeModeUiManager* ui = uiManager.get())
        if (FreeModePalette* p = ui->palette.get()) return p;
    return palette.get();
}

// Called by the palette itself, so the palette's own selection is left alone. Neither
// CurrentGradient nor _colorChosen changes: this ends picking without choosing a colour.
void ColoringFreeModeManager::DisablePipetteFromPalette() {
    PipetteManager* p = pipetteManager.get();
    if (!p) return;
    p->DisablePipette();
    if (Pipette* tool = p->pipette.get()) tool->UnselectColors();
    if (ColorSelectorManager* s = selectorManager.get())
        if (ColorSelector* selector = s->colorSelector.get()) selector->UnselectColors();
    if (PipetteSelector* loupe = p->pipetteSelector.get()) loupe->UpdateState(false);
}

// Lists the component references declared in the header. A new Ref member needs its own line here,
// or the visitor will not see it.
void ColoringFreeModeManager::VisitReferences(ReferenceVisitor& visit) {
    visit(uiManager);
    visit(palette);
    visit(meshesManager);
    visit(pipetteManager);
    visit(selectorManager);
}

}  // namespace Tintora::Coloring

#pragma once
// Free mode: a tap fills the first layer under it with the current palette entry, the layer's
// overlay grows the new gradient from the tap point, and the tap is kept for undo, redo,
// progress and the replay. Also the hand-off between colour sources and the save of a picture's
// state, preview and percentage.
#include <functional>
#include <memory>
#include <optional>

#include "app/coloring/Model/FreeMode/FreeModeData.hpp"
#include "app/coloring/View/FreeModeFrontMeshesManager.hpp"
#include "app/coloring/Model/FreeMode/FreeModePreservationData.hpp"
#include "app/coloring/Contracts/FreeModeEngine.hpp"

namespace Tintora::Coloring {

class ColorSelectorManager;
class FreeModePalette;
class FreeModeUiManager;
class GeneralColoringManager;
class PipetteManager;

class ColoringFreeModeManager : public FreeModeEngine {
    ENGINE_COMPONENT(ColoringFreeModeManager)
public:
    static constexpr int CurrentApiLevel = 1;

    Engine::Ref<FreeModeUiManager> uiManager;
    Engine::Ref<FreeModeFrontMeshesManager> meshesManager;
    Engine::Ref<PipetteManager> pipetteManager;
    Engine::Ref<ColorSelectorManager> selectorManager;
    // The palette gives the current colour (through the tool layer when there is one); without
    // one a fresh picture starts with startGradient.
    Engine::Ref<FreeModePalette> palette;
    GradientColor startGradient{{226, 48, 56, 255}, {250, 196, 40, 255}};
    std::shared_ptr<FreeModeData> Data;

    std::function<void()> onFreeModeInitialized;
    std::function<void()> onStartColoringEvent;
    std::function<void()> onBackToWorkClickEvent;
    std::function<void()> onTapClick;
    std::function<void()> onRedoClick;
    std::function<void()> onUndoClick;
    std::function<void()> onRefreshClick;

    ColoringFreeModeManager() = default;
    ColoringFreeModeManager(const ColoringFreeModeManager&) = default;

    void Init();
    std::optional<FreeModePreservationData> LoadPrevData();

    void OnTap(Engine::Vector2 worldPos, float offset) override;
    void Refresh() override;
    void ClearPreviousColoring() override;
    void SaveCurrentProgress() override;
    void ReproduceColoring(std::function<void()> onComplete) override;
    void StopReproduceColoring() override;
    void SetModeState(bool state) override;
    void FinishLevel() override;

    // False when nothing was filled.
    bool DoFloodfill(Engine::Vector2 worldPos, float offset);
    void DoUndo();
    void DoRedo();
    void ClearMeshes();
    void ClearPalettes();
    void SaveCurrentData();
    void OnWorkDoneButtonClick();
    void OnBackToWorkButtonClick();
    bool CanShowReproduction() const override;
    GradientColor FindGradientColorById(int id) const;

    // Hand-off between colour sources.
    void OnPipetteClicked(bool state);
    void OnPipettedColorClicked(GradientColor color);
    void OnPaletteButtonClicked(GradientColor color);
    void OnSelectedColorClicked(GradientColor color);

    FreeModeData* CurrentData() const override { return Data.get(); }
    FreeModePalette* CurrentPalette() const override;
    void LoadColorIntoWheel(Engine::Color color) override;
    // Whether a tap may fill: not while the palette is still choosing its first colour, when
    // the current colour is only the white everything starts from.
    bool HasColorToFill() const;

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

private:
    // The scene controller this mode belongs to, when it is one.
    GeneralColoringManager* Scene() const;
    // The palette switched to a family the eyedropper does not belong to.
    void DisablePipetteFromPalette();
    void SetInitValues();
    void UpdateUndoRedo();
    void PlayClick();
    // Writes the state file and the percentage; the progress written, or -1.
    int SaveStateAndProgress();

    std::function<void()> _onReproduceColoringComplete;
    // The picture's state file exists but could not be read: this visit started blank, so
    // saving would put a blank picture over the stored one. Nothing of it is written.
    bool _stateFileUnreadable = false;
    // A colour came from the eyedropper, the colour wheel or a palette button.
    bool _colorChosen = false;
};

}  // namespace Tintora::Coloring

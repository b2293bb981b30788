/*
 * Gives the owner one place to pass in the colour callback, get the starting colour, refresh undo
 * and redo, and toggle visibility, without handling the widgets itself.
 */
#pragma once
// The free-mode tool layer: the palette, undo and redo, shown and hidden as one.
#include <functional>

#include "app/coloring/Model/FreeMode/FreeModePreservationData.hpp"
#include "app/coloring/Model/FreeMode/GradientColor.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace Tintora::Core {
class DeviceCanvasScaler;
}

namespace Tintora::Coloring {

class BottomPanelManager;
class FreeModePalette;

class FreeModeUiManager : public Engine::Component {
    ENGINE_COMPONENT(FreeModeUiManager)
public:
    Engine::Ref<Core::DeviceCanvasScaler> canvasScaler;
    Engine::Ref<FreeModePalette> palette;
    Engine::Ref<BottomPanelManager> bottomPanelManager;
    Engine::Ref<Engine::UI::Button> undo;
    Engine::Ref<Engine::UI::Button> redo;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    // ShowUi and HideUi return early on this flag, so it must match how the canvas group starts:
    // with true on a group that starts hidden, ShowUi would do nothing.
    bool isActiveUi = true;

    void Init(std::function<void(GradientColor)> onPaletteButtonClick);
    // The colour to start from.
    GradientColor SetInitValue(int colorId, const FreeModePreservationData& data);
    // The buttons do not watch the data, so call this again after it changes.
    void UpdateUndoRedo(const FreeModePreservationData& data);
    void ShowUi();
    void HideUi();

    void VisitReferences(Engine::ReferenceVisitor& visit) override;
};

}  // namespace Tintora::Coloring

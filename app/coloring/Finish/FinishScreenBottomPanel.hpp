#pragma once
// The finish screen's bottom area: the row of buttons and the parent of the next-picture tiles.
#include "engine/core/Component.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Coloring {

class FinishScreenBottomPanel : public Engine::Component {
    ENGINE_COMPONENT(FinishScreenBottomPanel)
public:
    static constexpr const char* MenuTileName = "Menu";

    Engine::Ref<Engine::UI::LayoutGroup> bottomButtonsLayout;
    Engine::Ref<Engine::UI::CanvasGroup> nextPicturePanel;
    Engine::Ref<Engine::UI::Text> nextPicsText;
    Engine::Ref<Engine::Transform> nextPicturesParent;
    int paddingTop = -30;
    int paddingBottom = 30;

    void SetBottomButtonsSizes(float canvasHeight, float offset);
    // Every tile goes except the one named "Menu".
    void RemovePrevPics();
    // Whether the tile back to the gallery is among the next pictures.
    bool HasMenuTile() const;
    void DisableNextPics();
    void EnableNextPics();
    void InitSizes();

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

private:
    bool _sizesInited = false;
};

}  // namespace Tintora::Coloring

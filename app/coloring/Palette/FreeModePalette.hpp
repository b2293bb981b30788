#pragma once
// The free-mode palette: builds the pages of every family from the palettes asset, keeps the
// selection and the current page and colour of each family, runs the switch between families,
// and hands the chosen colour to the free-mode engine as its current colour.
//
// Families: Base, Gradient and Art come from the asset, each in its own endless page strip;
// MyColors is one page of 14 recent colours that the eyedropper and the colour wheel fill; the
// Texture family is never built, so switching to it shows an empty family.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/coloring/Model/FreeMode/GradientColor.hpp"
#include "app/coloring/Palette/GradientPalette.hpp"
#include "app/coloring/Palette/PaletteType.hpp"
#include "app/coloring/Palette/Palettes.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/RoutineHandle.hpp"

namespace Engine::UI {
class Image;
}

namespace Tintora::Common {
class HorizontalScrollSnap;
}

namespace Tintora::Dialogs {
class CommonUiManager;
}

namespace Tintora::Coloring {

class FreeModeEngine;
class FreeModePaletteButton;
class FreeModePaletteRaw;
class SwitchTypePaletteManager;
class SwitchSubtypePaletteManager;

class FreeModePalette : public Engine::Component {
    ENGINE_COMPONENT(FreeModePalette)
public:
    using PaletteType = Coloring::PaletteType;
    using Buttons = std::vector<std::vector<Engine::Ref<FreeModePaletteButton>>>;
    using ColorAction = std::function<void(GradientColor)>;

    // One colour family: its page strip, its buttons by page then colour index, its current
    // page and the colour last clicked on it.
    struct Family {
        Engine::Ref<Common::HorizontalScrollSnap> strip;
        Buttons buttons;
        int pageId = 0;
        int colorId = 0;
    };
    static constexpr size_t FamilyCount = 5;

    static constexpr int MyColorsCount = 14;
    static constexpr float HiddenY = -750.0f;
    static constexpr float ShownY = 0.0f;
    // The page the first start settles on.
    static constexpr int StartArtPage = 4;

    Struct::Palettes palettes;
    Engine::Ref<FreeModeEngine> _freeManager;
    Engine::Ref<FreeModePaletteButton> colorTemplate;
    Engine::Ref<FreeModePaletteRaw> freeModePaletteRawTemplate;
    Engine::Ref<Engine::Transform> paletteRawParent;
    Engine::Ref<SwitchTypePaletteManager> switchTypeManager;
    Engine::Ref<SwitchSubtypePaletteManager> switchSubtypeManager;
    Engine::Ref<Engine::GameObject> parentPanel;
    Engine::Ref<Engine::UI::Image> subtypesTouchBlocker, palettesTouchBlocker;
    // Null: the shell's manager found in the loaded scenes when the cover is to be lifted.
    Engine::Ref<Dialogs::CommonUiManager> commonUiManager;

    // By PaletteType - 1: Base, Gradient, Art, Texture, MyColors. The scene sets the strips.
    std::array<Family, FamilyCount> _families;

    bool isPaletteTouched = false;
    bool isSubtypeSpinned = false;
    bool switchTypeInProcessing = false;
    float timeToSwitch = 0.25f;

    PaletteType _currentPaletteType = PaletteType::None;
    bool _palettesInitialized = false;
    bool _colorGiven = false;
    std::function<void()> onPalettesInitialized;
    // Switches the eyedropper off and clears its and the colour wheel's selections.
    std::function<void()> onDisablePipette;

    FreeModePalette() = default;
    FreeModePalette(const FreeModePalette& other) = default;

    void Init(ColorAction onClick);
    GradientColor SetInitValue(int colorId = 0);
    void SelectCurColor();
    void UnselectColors();
    void ClearPalette();

    void SwitchToMyColorsPalette();
    void SwitchToBasePalette();
    void SwitchToGradientPalette();
    void SwitchToArtPalette();
    void SwitchToTexturePalette();
    void SwitchToPalette(PaletteType type);

    void GoToPalettePage(int idNewPage);
    void SetCurrentPaletteIdByType(int newId);
    void NextPalette();
    void PreviousPalette();

    GradientColor GetCurColor() const;
    int GetCurColorId() const;
    int GetCurPaletteId() const;
    bool HasActivePaletteColor() const;
    Struct::GradientPalette GetPaletteByTypeAndId(PaletteType type, int paletteId) const;
    void SetPaletteByTypeAndId(Buttons& buttons, int paletteId);

    void ResetIds();
    void HideAllPalettesImmediately();
    void SwitchToBasePaletteImmediately();
    void InitTexturePalette();
    void DisablePipette();

    // Recent colours: the slot holding the same red, green and blue in both colours (alpha not
    // compared), or -1; and the shift that puts a colour in slot 0 (the last slot drops out).
    int FindMyColor(const GradientColor& color) const;
    void PushMyColor(const GradientColor& color);
    // The 14 recent-colour buttons (empty before Init).
    std::vector<FreeModePaletteButton*> MyColorsButtons() const;

    void OnSlidePaletteStart() {}
    void OnSlidePaletteEnd(int newId);
    void OnTouchPaletteScroll();
    void OnReleasePaletteScroll();

    PaletteType CurrentPaletteType() const { return _currentPaletteType; }
    // Whether a colour of a family has become the current one (a click or a settled page):
    // until then the current colour is the white the engine starts from.
    bool HasGivenColor() const { return _currentPaletteType != PaletteType::None && _colorGiven; }
    // Null for None (and any value outside the enumeration).
    Family* FamilyOf(PaletteType type);
    const Family* FamilyOf(PaletteType type) const;
    // The strip, buttons and page id of a family; null (or 0) for None.
    Common::HorizontalScrollSnap* StripOf(PaletteType type) const;
    const Buttons* ButtonsOf(PaletteType type) const;
    int PageIdOf(PaletteType type) const;
    const std::vector<Struct::GradientPalette>* AssetPagesOf(PaletteType type) const;
    const std::vector<std::string>* PageNamesOf(PaletteType type) const;

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::function<void(GradientColor, int, int, PaletteType)> ClickHandler(const ColorAction& onClick);
    void BuildFamily(PaletteType type, const ColorAction& onClick);
    void BuildMyColors(const ColorAction& onClick);
    FreeModePaletteButton* MakeButton(FreeModePaletteRaw* page, int index, int count);
    void HookButton(FreeModePaletteButton* button);
    void SlideAll(float y, float duration);
    void Slide(Common::HorizontalScrollSnap* strip, float y, float duration, std::function<void()> onComplete);
    void ShowPalette(PaletteType type);
    void HideTransitionCover();
    Engine::Routine SwitchPaletteCo(PaletteType type);
    Engine::Routine StartPaletteCo(PaletteType type);
    void SelectFirstOfPage(PaletteType type);

    Engine::PerInstance<std::vector<Engine::Ref<Common::HorizontalScrollSnap>>> _hookedStrips;
    ColorAction _onClick;
};

}  // namespace Tintora::Coloring

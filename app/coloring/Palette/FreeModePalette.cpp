#include "app/coloring/Palette/FreeModePalette.hpp"

#include <algorithm>

#include "app/coloring/ColoringFreeMode/ColoringFreeModeManager.hpp"
#include "app/coloring/GeneralColoringManager.hpp"
#include "app/coloring/Palette/FreeModePaletteButton.hpp"
#include "app/coloring/Palette/FreeModePaletteRaw.hpp"
#include "app/coloring/Palette/SubtypePaletteSwitcher.hpp"
#include "app/coloring/Palette/SwitchSubtypePaletteManager.hpp"
#include "app/coloring/Palette/SwitchTypePaletteManager.hpp"
#include "app/common/ScrollSnap/HorizontalScrollSnap.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/routine/Wait.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace Engine;
using PageStrip = Tintora::Common::HorizontalScrollSnap;
using Tintora::Struct::GradientPalette;

namespace Tintora::Coloring {
namespace {

constexpr PaletteType kAssetFamilies[] = {PaletteType::Base, PaletteType::Gradient, PaletteType::Art,
                                          PaletteType::Tetxture};

bool IsAssetFamily(PaletteType t) {
    return t == PaletteType::Base || t == PaletteType::Gradient || t == PaletteType::Art || t == PaletteType::Tetxture;
}

bool SameRgb(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

FreeModePaletteButton* At(const FreeModePalette::Buttons& buttons, int page, int color) {
    if (page < 0 || page >= static_cast<int>(buttons.size())) return nullptr;
    const auto& row = buttons[static_cast<size_t>(page)];
    if (color < 0 || color >= static_cast<int>(row.size())) return nullptr;
    return row[static_cast<size_t>(color)].get();
}

}  // namespace

void FreeModePalette::RemapReferences(const CloneMap& map) {
    map.Remap(_freeManager);
    map.Remap(colorTemplate);
    map.Remap(freeModePaletteRawTemplate);
    map.Remap(paletteRawParent);
    map.Remap(myColorsPalettesScrollSnap);
    map.Remap(basePalettesScrollSnap);
    map.Remap(gradientPalettesScrollSnap);
    map.Remap(artPalettesScrollSnap);
    map.Remap(texturePalettesScrollSnap);
    map.Remap(switchTypeManager);
    map.Remap(switchSubtypeManager);
    map.Remap(parentPanel);
    map.Remap(subtypesTouchBlocker);
    map.Remap(palettesTouchBlocker);
}

// ---- families ----

Common::HorizontalScrollSnap* FreeModePalette::StripOf(PaletteType type) const {
    switch (type) {
        case PaletteType::MyColors: return myColorsPalettesScrollSnap.get();
        case PaletteType::Base: return basePalettesScrollSnap.get();
        case PaletteType::Gradient: return gradientPalettesScrollSnap.get();
        case PaletteType::Art: return artPalettesScrollSnap.get();
        case PaletteType::Tetxture: return texturePalettesScrollSnap.get();
        case PaletteType::None: break;
    }
    return nullptr;
}

const FreeModePalette::Buttons* FreeModePalette::ButtonsOf(PaletteType type) const {
    return const_cast<FreeModePalette*>(this)->MutableButtonsOf(type);
}

FreeModePalette::Buttons* FreeModePalette::MutableButtonsOf(PaletteType type) {
    switch (type) {
        case PaletteType::MyColors: return &_myPaletteColorsButtons;
        case PaletteType::Base: return &_basePaletteColorsButtons;
        case PaletteType::Gradient: return &_gradientPaletteColorsButtons;
        case PaletteType::Art: return &_artPaletteColorsButtons;
        case PaletteType::Tetxture: return &_texturePaletteColorsButtons;
        case PaletteType::None: break;
    }
    return nullptr;
}

int* FreeModePalette::PageIdRef(PaletteType type) {
    switch (type) {
        case PaletteType::MyColors: return &_currentMyColorsPaletteId;
        case PaletteType::Base: return &_currentBasePaletteId;
        case PaletteType::Gradient: return &_currentGradientPaletteId;
        case PaletteType::Art: return &_currentArtPaletteId;
        case PaletteType::Tetxture: return &_currentTexturePaletteId;
        case PaletteType::None: break;
    }
    return nullptr;
}

int* FreeModePalette::ColorIdRef(PaletteType type) {
    switch (type) {
        case PaletteType::MyColors: return &_currentMyColorId;
        case PaletteType::Base: return &_currentBaseColorId;
        case PaletteType::Gradient: return &_currentGradientColorId;
        case PaletteType::Art: return &_currentArtColorId;
        case PaletteType::Tetxture: return &_currentTextureColorId;
        case PaletteType::None: break;
    }
    return nullptr;
}

int FreeModePalette::PageIdOf(PaletteType type) const {
    const int* p = const_cast<FreeModePalette*>(this)->PageIdRef(type);
    return p ? *p : 0;
}

const std::vector<GradientPalette>* FreeModePalette::AssetPagesOf(PaletteType type) const {
    switch (type) {
        case PaletteType::Base: return &palettes.basePalettes;
        case PaletteType::Gradient: return &palettes.gradientPalettes;
        case PaletteType::Art: return &palettes.artPalettes;
        case PaletteType::Tetxture: return &palettes.texturePalettes;
        default: break;
    }
    return nullptr;
}

const std::vector<std::string>* FreeModePalette::PageNamesOf(PaletteType type) const {
    switch (type) {
        case PaletteType::Base: return &palettes.baseNames;
        case PaletteType::Gradient: return &palettes.gradientNames;
        case PaletteType::Art: return &palettes.artNames;
        case PaletteType::Tetxture: return &palettes.textureNames;
        default: break;
    }
    return nullptr;
}

// ---- wiring ----

void FreeModePalette::Awake() {
    for (PaletteType type : kAssetFamilies) {
        PageStrip* strip = StripOf(type);
        if (!strip) continue;
        strip->m_OnSelectionChangeStartEvent.Subscribe([this] { OnSlidePaletteStart(); }, this);
        strip->m_OnSelectionChangeEndEvent.Subscribe(
            [this, type](int page) {
                // Each strip speaks for its own family, even when it settles after a switch.
                if (type == _currentPaletteType) {
                    OnSlidePaletteEnd(page);
                } else if (int* id = PageIdRef(type)) {
                    *id = page;
                }
            },
            this);
        strip->OnTuchScroll = [this] { OnTouchPaletteScroll(); };
        strip->OnReleaseScroll = [this] { OnReleasePaletteScroll(); };
        _hookedStrips.emplace_back(strip);
    }
}

void FreeModePalette::OnDestroy() {
    for (auto& ref : _hookedStrips)
        if (PageStrip* strip = ref.get()) {
            strip->m_OnSelectionChangeStartEvent.UnsubscribeOwner(this);
            strip->m_OnSelectionChangeEndEvent.UnsubscribeOwner(this);
            strip->OnTuchScroll = nullptr;
            strip->OnReleaseScroll = nullptr;
        }
    _hookedStrips.clear();
}

// ---- building ----

void FreeModePalette::Init(ColorAction onClick) {
    if (_palettesInitialized) {
        HideTransitionCover();
        return;
    }
    // Built but still rising: a second start must not build the pages again.
    if (!_myPaletteColorsButtons.empty()) return;
    _onClick = onClick;
    _myPaletteColorsButtons.assign(1, {});
    _basePaletteColorsButtons.assign(palettes.basePalettes.size(), {});
    _gradientPaletteColorsButtons.assign(palettes.gradientPalettes.size(), {});
    _artPaletteColorsButtons.assign(palettes.artPalettes.size(), {});
    _texturePaletteColorsButtons.assign(palettes.texturePalettes.size(), {});
    BuildMyColors(onClick);
    BuildFamily(PaletteType::Base, onClick);
    BuildFamily(PaletteType::Gradient, onClick);
    BuildFamily(PaletteType::Art, onClick);
    for (PaletteType type : {PaletteType::Base, PaletteType::Gradient, PaletteType::Art})
        if (PageStrip* strip = StripOf(type)) strip->InitInfiniteScroll();
    if (isActiveAndEnabled()) StartCoroutine(this, StartPaletteCo(PaletteType::Art));
}

void FreeModePalette::InitTexturePalette() {
    _texturePaletteColorsButtons.assign(palettes.texturePalettes.size(), {});
    BuildFamily(PaletteType::Tetxture, _onClick);
}

FreeModePaletteButton* FreeModePalette::MakeButton(FreeModePaletteRaw* page, int index, int count) {
    FreeModePaletteButton* tpl = colorTemplate.get();
    if (!tpl || !page) return nullptr;
    Engine::UI::RectTransform* row = index < count / 2 ? page->topRowPalette.get() : page->botRowPalette.get();
    FreeModePaletteButton* b = Instantiate(tpl, row ? static_cast<Transform*>(row) : page->transform());
    if (!b) return nullptr;
    b->gameObject()->SetName(tpl->gameObject()->name() + " " + std::to_string(index));
    b->gameObject()->SetActive(true);
    return b;
}

void FreeModePalette::HookButton(FreeModePaletteButton* button) {
    button->OnTouchButton.Subscribe([this] { OnTouchPaletteScroll(); }, this);
    button->OnReleaseButton.Subscribe([this] { OnReleasePaletteScroll(); }, this);
}

void FreeModePalette::BuildFamily(PaletteType type, const ColorAction& onClick) {
    const std::vector<GradientPalette>* pages = AssetPagesOf(type);
    Buttons* buttons = MutableButtonsOf(type);
    PageStrip* strip = StripOf(type);
    FreeModePaletteRaw* tpl = freeModePaletteRawTemplate.get();
    if (!pages || !buttons || !tpl) return;
    buttons->resize(pages->size());
    auto handler = [this, onClick](GradientColor c, int pageId, int colorId, PaletteType t) {
        _currentPaletteType = t;
        if (int* p = PageIdRef(t)) *p = pageId;
        if (int* k = ColorIdRef(t)) *k = colorId;
        _colorGiven = true;
        UnselectColors();
        if (onClick) onClick(c);
    };
    for (size_t i = 0; i < pages->size(); ++i) {
        FreeModePaletteRaw* page = Instantiate(tpl, paletteRawParent.get());
        if (!page) continue;
        page->gameObject()->SetName(tpl->gameObject()->name() + " " + std::to_string(i));
        page->gameObject()->SetActive(true);
        if (strip) strip->AddChild(page->gameObject());
        const int count = static_cast<int>((*pages)[i].colors.size());
        auto& row = (*buttons)[i];
        row.assign(static_cast<size_t>(count), {});
        for (int c = 0; c < count; ++c) {
            FreeModePaletteButton* b = MakeButton(page, c, count);
            if (!b) continue;
            b->SetButtonId(static_cast<int>(i), c);
            b->SetButtonType(type);
            b->Init(handler);
            HookButton(b);
            row[static_cast<size_t>(c)] = b;
        }
        SetPaletteByTypeAndId(*buttons, static_cast<int>(i));
    }
}

void FreeModePalette::BuildMyColors(const ColorAction& onClick) {
    FreeModePaletteRaw* tpl = freeModePaletteRawTemplate.get();
    if (!tpl) return;
    FreeModePaletteRaw* page = Instantiate(tpl, paletteRawParent.get());
    if (!page) return;
    page->gameObject()->SetName(tpl->gameObject()->name() + " 0");
    page->gameObject()->SetActive(true);
    if (PageStrip* strip = myColorsPalettesScrollSnap.get()) strip->AddChild(page->gameObject());
    auto handler = [this, onClick](GradientColor c, int pageId, int colorId, PaletteType) {
        _currentPaletteType = PaletteType::MyColors;
        _currentMyColorsPaletteId = pageId;
        _currentMyColorId = colorId;
        _colorGiven = true;
        UnselectColors();
        if (onClick) onClick(c);
    };
    auto& row = _myPaletteColorsButtons[0];
    row.assign(MyColorsCount, {});
    for (int c = 0; c < MyColorsCount; ++c) {
        FreeModePaletteButton* b = MakeButton(page, c, MyColorsCount);
        if (!b) continue;
        b->SetButtonId(0, c);
        b->SetButtonType(PaletteType::MyColors);
        b->Init(handler);
        HookButton(b);
        b->SetNewColor(GradientColor::White());
        row[static_cast<size_t>(c)] = b;
    }
}

// ---- colours and selection ----

GradientColor FreeModePalette::SetInitValue(int) {
    return palettes.basePalettes.empty() ? GradientColor::White() : GetCurColor();
}

GradientColor FreeModePalette::GetCurColor() const {
    if (_currentPaletteType == PaletteType::None) return GradientColor::White();
    const Buttons* buttons = ButtonsOf(_currentPaletteType);
    FreeModePaletteButton* b = buttons ? At(*buttons, GetCurPaletteId(), GetCurColorId()) : nullptr;
    return b ? b->color() : GradientColor::White();
}

int FreeModePalette::GetCurColorId() const {
    const int* k = const_cast<FreeModePalette*>(this)->ColorIdRef(_currentPaletteType);
    return k ? *k : 0;
}

int FreeModePalette::GetCurPaletteId() const { return PageIdOf(_currentPaletteType); }

void FreeModePalette::SelectFirstOfPage(PaletteType type) {
    Buttons* buttons = MutableButtonsOf(type);
    int* page = PageIdRef(type);
    if (!buttons || !page || buttons->empty()) return;
    if (*page < 0 || *page >= static_cast<int>(buttons->size())) *page = 0;
    FreeModePaletteButton* b = At(*buttons, *page, 0);
    if (!b) return;
    b->SetSelectedState(true);
    if (ColoringFreeModeManager* m = _freeManager.get(); m && m->Data) m->Data->CurrentGradient = b->color();
    _colorGiven = true;
}

void FreeModePalette::SelectCurColor() {
    UnselectColors();
    switch (_currentPaletteType) {
        case PaletteType::Base:
        case PaletteType::Gradient:
        case PaletteType::Art:
            SelectFirstOfPage(_currentPaletteType);
            break;
        case PaletteType::MyColors: {
            if (_myPaletteColorsButtons.empty()) return;
            if (_currentMyColorsPaletteId < 0 || _currentMyColorsPaletteId >= static_cast<int>(_myPaletteColorsButtons.size()))
                _currentMyColorsPaletteId = 0;
            const auto& row = _myPaletteColorsButtons[static_cast<size_t>(_currentMyColorsPaletteId)];
            if (_currentMyColorId < 0 || _currentMyColorId >= static_cast<int>(row.size())) _currentMyColorId = 0;
            FreeModePaletteButton* b = At(_myPaletteColorsButtons, _currentMyColorsPaletteId, _currentMyColorId);
            if (!b) return;
            b->SetSelectedState(true);
            if (ColoringFreeModeManager* m = _freeManager.get(); m && m->Data) m->Data->CurrentGradient = b->color();
            _colorGiven = true;
            break;
        }
        case PaletteType::Tetxture:
        case PaletteType::None:
            break;
    }
}

void FreeModePalette::UnselectColors() {
    for (const auto& page : _myPaletteColorsButtons)
        for (const auto& ref : page)
            if (FreeModePaletteButton* b = ref.get()) b->SetSelectedState(false);
    for (PaletteType type : kAssetFamilies) {
        const Buttons* buttons = ButtonsOf(type);
        const auto* pages = AssetPagesOf(type);
        if (!buttons || !pages) continue;
        const size_t n = std::min(buttons->size(), pages->size());
        for (size_t p = 0; p < n; ++p)
            for (const auto& ref : (*buttons)[p])
                if (FreeModePaletteButton* b = ref.get(); b && b->Type() == type) b->SetSelectedState(false);
    }
}

void FreeModePalette::ClearPalette() {
    isPaletteTouched = false;
    UnselectColors();
}

bool FreeModePalette::HasActivePaletteColor() const {
    for (PaletteType type : {PaletteType::MyColors, PaletteType::Base, PaletteType::Gradient, PaletteType::Art,
                             PaletteType::Tetxture})
        if (const Buttons* buttons = ButtonsOf(type))
            for (const auto& page : *buttons)
                for (const auto& ref : page)
                    if (FreeModePaletteButton* b = ref.get(); b && b->IsSelected()) return true;
    return false;
}

GradientPalette FreeModePalette::GetPaletteByTypeAndId(PaletteType type, int paletteId) const {
    const auto* pages = AssetPagesOf(type);
    if (!pages || paletteId < 0 || paletteId >= static_cast<int>(pages->size())) return GradientPalette{};
    return (*pages)[static_cast<size_t>(paletteId)];
}

void FreeModePalette::SetPaletteByTypeAndId(Buttons& buttons, int paletteId) {
    FreeModePaletteButton* first = At(buttons, 0, 0);
    const PaletteType type = first ? first->Type() : PaletteType::None;
    if (type == PaletteType::None) {
        LogWarning("The palette type is not specified.");
        return;
    }
    const GradientPalette page = GetPaletteByTypeAndId(type, paletteId);
    if (paletteId < 0 || paletteId >= static_cast<int>(buttons.size())) return;
    const auto& row = buttons[static_cast<size_t>(paletteId)];
    for (size_t j = 0; j < row.size() && j < page.colors.size(); ++j)
        if (FreeModePaletteButton* b = row[j].get(); b && b->Type() == type) b->SetNewColor(page.colors[j]);
}

// ---- recent colours ----

int FreeModePalette::FindMyColor(const GradientColor& color) const {
    if (_myPaletteColorsButtons.empty()) return -1;
    const auto& row = _myPaletteColorsButtons[0];
    for (size_t i = 0; i < row.size(); ++i)
        if (FreeModePaletteButton* b = row[i].get()) {
            const GradientColor c = b->color();
            if (SameRgb(c.firstColor, color.firstColor) && SameRgb(c.secondColor, color.secondColor))
                return b->ColorId() >= 0 ? b->ColorId() : static_cast<int>(i);
        }
    return -1;
}

void FreeModePalette::PushMyColor(const GradientColor& color) {
    if (_myPaletteColorsButtons.empty()) return;
    const auto& row = _myPaletteColorsButtons[0];
    for (size_t i = row.size(); i-- > 1;) {
        FreeModePaletteButton* to = row[i].get();
        FreeModePaletteButton* from = row[i - 1].get();
        if (to && from) to->SetNewColor(from->color());
    }
    if (!row.empty())
        if (FreeModePaletteButton* b = row[0].get()) b->SetNewColor(color);
    _currentMyColorId = 0;
}

std::vector<FreeModePaletteButton*> FreeModePalette::MyColorsButtons() const {
    std::vector<FreeModePaletteButton*> out;
    if (_myPaletteColorsButtons.empty()) return out;
    for (const auto& ref : _myPaletteColorsButtons[0]) out.push_back(ref.get());
    return out;
}

// ---- strips ----

void FreeModePalette::OnSlidePaletteEnd(int newId) {
    const PaletteType type = _currentPaletteType;
    if (!IsAssetFamily(type)) return;
    int* id = PageIdRef(type);
    PageStrip* strip = StripOf(type);
    if (!id || !strip) return;
    const int old = *id;
    const int last = strip->ScreenCount() - 1;
    bool forward = false, backward = false;
    if (newId < old)
        (old == last && newId == 0 ? forward : backward) = true;
    else if (newId > old)
        (old == 0 && newId == last ? backward : forward) = true;
    if (isPaletteTouched)
        if (SwitchSubtypePaletteManager* sub = switchSubtypeManager.get()) {
            if (forward)
                sub->NextCell(type);
            else if (backward)
                sub->PreviousCell(type);
            // One step cannot always reach the page: round the end of the endless strip, or
            // after a colour tapped on the incoming page already took its id.
            if (SubtypePaletteSwitcher* sw = sub->SwitcherOf(type); sw && sw->CurrentCell() != newId)
                sub->GoToCell(type, newId);
        }
    *id = newId;
    SelectCurColor();
}

void FreeModePalette::OnTouchPaletteScroll() {
    isPaletteTouched = true;
    if (Engine::UI::Image* blocker = subtypesTouchBlocker.get()) blocker->raycastTarget = true;
}

void FreeModePalette::OnReleasePaletteScroll() {
    if (Engine::UI::Image* blocker = subtypesTouchBlocker.get()) blocker->raycastTarget = false;
}

void FreeModePalette::GoToPalettePage(int idNewPage) {
    if (!IsAssetFamily(_currentPaletteType)) return;
    if (PageStrip* strip = StripOf(_currentPaletteType)) strip->GoToScreen(idNewPage);
    if (int* id = PageIdRef(_currentPaletteType)) *id = idNewPage;
}

void FreeModePalette::SetCurrentPaletteIdByType(int newId) {
    if (!IsAssetFamily(_currentPaletteType)) return;
    if (int* id = PageIdRef(_currentPaletteType)) *id = newId;
}

void FreeModePalette::NextPalette() {
    if (!IsAssetFamily(_currentPaletteType)) return;
    PageStrip* strip = StripOf(_currentPaletteType);
    if (!strip) return;
    strip->NextScreen();
    *PageIdRef(_currentPaletteType) = strip->CurrentPage();
}

void FreeModePalette::PreviousPalette() {
    if (!IsAssetFamily(_currentPaletteType)) return;
    PageStrip* strip = StripOf(_currentPaletteType);
    if (!strip) return;
    strip->PreviousScreen();
    *PageIdRef(_currentPaletteType) = strip->CurrentPage();
}

void FreeModePalette::ResetIds() {
    _currentMyColorsPaletteId = _currentBasePaletteId = _currentGradientPaletteId = _currentArtPaletteId =
        _currentTexturePaletteId = 0;
    _currentMyColorId = _currentBaseColorId = _currentGradientColorId = _currentArtColorId = _currentTextureColorId =
        0;
}

void FreeModePalette::Slide(PageStrip* strip, float y, float duration, std::function<void()> onComplete) {
    if (!strip) return;
    Transform* t = strip->transform();
    Tweens::Kill(t);
    Ref<Transform> ref(t);
    Tweens::To(
        TweenTarget(t), [ref] { return ref ? ref->localPosition().y : 0.0f; },
        [ref](float v) {
            if (Transform* tr = ref.get()) {
                Vector3 p = tr->localPosition();
                tr->SetLocalPosition({p.x, v, p.z});
            }
        },
        y, duration)
        .OnComplete(std::move(onComplete));
}

void FreeModePalette::SlideAll(float y, float duration) {
    for (PaletteType type : {PaletteType::MyColors, PaletteType::Base, PaletteType::Gradient, PaletteType::Art,
                             PaletteType::Tetxture})
        Slide(StripOf(type), y, duration, nullptr);
}

void FreeModePalette::HideAllPalettesImmediately() {
    for (PaletteType type : {PaletteType::MyColors, PaletteType::Base, PaletteType::Gradient, PaletteType::Art,
                             PaletteType::Tetxture})
        if (PageStrip* strip = StripOf(type)) {
            Tweens::Kill(strip->transform());
            Vector3 p = strip->transform()->localPosition();
            strip->transform()->SetLocalPosition({p.x, HiddenY, p.z});
        }
}

void FreeModePalette::ShowPalette(PaletteType type) {
    const Buttons* buttons = ButtonsOf(type);
    if (!buttons || buttons->empty()) return;
    std::function<void()> done;
    if (type == PaletteType::Art) {
        Ref<FreeModePalette> self(this);
        done = [self] {
            FreeModePalette* p = self.get();
            if (!p || p->_palettesInitialized) return;
            p->_palettesInitialized = true;
            p->HideTransitionCover();
        };
    }
    Slide(StripOf(type), ShownY, timeToSwitch, std::move(done));
}

void FreeModePalette::HideTransitionCover() {
    Dialogs::CommonUiManager* ui = commonUiManager.get();
    if (!ui) ui = FindObjectOfType<Dialogs::CommonUiManager>(true);
    if (ui) ui->HideTransitionImage(nullptr);
}

void FreeModePalette::DisablePipette() {
    if (onDisablePipette) onDisablePipette();
}

// ---- switching families ----

void FreeModePalette::SwitchToMyColorsPalette() { SwitchToPalette(PaletteType::MyColors); }
void FreeModePalette::SwitchToBasePalette() { SwitchToPalette(PaletteType::Base); }
void FreeModePalette::SwitchToGradientPalette() { SwitchToPalette(PaletteType::Gradient); }
void FreeModePalette::SwitchToArtPalette() { SwitchToPalette(PaletteType::Art); }
void FreeModePalette::SwitchToTexturePalette() { SwitchToPalette(PaletteType::Tetxture); }

void FreeModePalette::SwitchToPalette(PaletteType type) {
    if (switchTypeInProcessing || !isActiveAndEnabled()) return;
    StartCoroutine(this, SwitchPaletteCo(type));
}

Routine FreeModePalette::SwitchPaletteCo(PaletteType type) {
    if (type == _currentPaletteType) co_return;
    switchTypeInProcessing = true;
    // The strips take no taps while they slide: a colour tapped on the way down would select
    // a family that is no longer shown.
    if (Engine::UI::Image* blocker = palettesTouchBlocker.get()) blocker->raycastTarget = true;
    SubtypePaletteSwitcher* spinning = nullptr;
    if (IsAssetFamily(_currentPaletteType))
        if (SwitchSubtypePaletteManager* sub = switchSubtypeManager.get()) spinning = sub->SwitcherOf(_currentPaletteType);
    Ref<SubtypePaletteSwitcher> spin(spinning);
    auto stillSpinning = [spin] { return spin && spin->IsSpinning(); };
    co_await WaitWhile(stillSpinning);
    _currentPaletteType = type;
    if (SwitchTypePaletteManager* row = switchTypeManager.get()) row->SwitchTypeButton(type);
    if (SwitchSubtypePaletteManager* sub = switchSubtypeManager.get()) {
        sub->SwitchSubtypesPanel(type, true);
        sub->SwitchSelectedSubtypeCell(type);
    }
    SlideAll(HiddenY, timeToSwitch);
    if (type != PaletteType::MyColors) DisablePipette();
    co_await WaitForSeconds(timeToSwitch);
    ShowPalette(type);
    co_await WaitForSeconds(timeToSwitch);
    SelectCurColor();
    if (Engine::UI::Image* blocker = palettesTouchBlocker.get()) blocker->raycastTarget = false;
    switchTypeInProcessing = false;
}

Routine FreeModePalette::StartPaletteCo(PaletteType type) {
    if (type == PaletteType::Art) {
        // The first start settles on Art page 4; a shorter Art family settles on its last page.
        _currentArtPaletteId = std::min<int>(StartArtPage, std::max<int>(0, static_cast<int>(palettes.artPalettes.size()) - 1));
        _currentArtColorId = 0;
    } else if (int* id = PageIdRef(type)) {
        *id = 0;
        if (int* k = ColorIdRef(type)) *k = 0;
    }
    SlideAll(HiddenY, 0.25f);
    co_await WaitForSeconds(0.25f);
    if (SwitchTypePaletteManager* row = switchTypeManager.get()) row->SwitchTypeButton(type);
    if (_currentPaletteType != type) {
        _currentPaletteType = type;
        if (SwitchSubtypePaletteManager* sub = switchSubtypeManager.get()) sub->SwitchSubtypesPanel(type, false);
    }
    ShowPalette(type);
    if (SwitchSubtypePaletteManager* sub = switchSubtypeManager.get()) sub->SwitchSelectedSubtypeCell(type);
}

void FreeModePalette::SwitchToBasePaletteImmediately() {
    if (isActiveAndEnabled()) StartCoroutine(this, StartPaletteCo(PaletteType::Base));
}

}  // namespace Tintora::Coloring

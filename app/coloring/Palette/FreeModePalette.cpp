/*
 * Builds the pages of colour buttons for the palette families, remembers a page and a colour for
 * each family, and slides the families' strips in and out of view. Init builds the recent colours
 * and three asset families; InitTexturePalette adds the textures later with the callback Init
 * stored. A tap runs through ClickHandler, which records the family, page and colour and passes
 * the colour on. A swipe ends in OnSlidePaletteEnd, which updates the page, the subtype row and
 * the selection. The getters and page moves act on _currentPaletteType, which taps and the two
 * switching coroutines change.
 */
#include "app/coloring/Palette/FreeModePalette.hpp"

#include <algorithm>

#include "app/coloring/Contracts/FreeModeEngine.hpp"
#include "app/coloring/Model/FreeMode/FreeModeData.hpp"
#include "app/coloring/Palette/FreeModePaletteButton.hpp"
#include "app/coloring/Palette/FreeModePaletteRaw.hpp"
#include "app/coloring/Palette/SubtypePaletteSwitcher.hpp"
#include "app/coloring/Palette/SwitchSubtypePaletteManager.hpp"
#include "app/coloring/Palette/SwitchTypePaletteManager.hpp"
#include "app/common/ScrollSnap/HorizontalScrollSnap.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/core/Utils/ColorUtils.hpp"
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

// The families whose pages come from the palettes asset, with their lists in it.
struct AssetFamily {
    // Pointers to members, so the table needs no Palettes object; they are applied to this
    // palette's own copy with palettes.*(f.pages).
    PaletteType type;
    std::vector<GradientPalette> Struct::Palettes::*pages;
    std::vector<std::string> Struct::Palettes::*names;
};
// MyColors is left out because its single page is filled at run time. Code that goes through this
// table or IsAssetFamily therefore passes it by.
constexpr AssetFamily kAssetFamilies[] = {
    {PaletteType::Base, &Struct::Palettes::basePalettes, &Struct::Palettes::baseNames},
    {PaletteType::Gradient, &Struct::Palettes::gradientPalettes, &Struct::Palettes::gradientNames},
    {PaletteType::Art, &Struct::Palettes::artPalettes, &Struct::Palettes::artNames},
    {PaletteType::Tetxture, &Struct::Palettes::texturePalettes, &Struct::Palettes::textureNames},
};
constexpr PaletteType kAllFamilies[] = {PaletteType::MyColors, PaletteType::Base, PaletteType::Gradient,
                                        PaletteType::Art, PaletteType::Tetxture};

const AssetFamily* AssetFamilyOf(PaletteType t) {
    for (const AssetFamily& f : kAssetFamilies)
        if (f.type == t) return &f;
    return nullptr;
}

bool IsAssetFamily(PaletteType t) { return AssetFamilyOf(t) != nullptr; }

// None (0) wraps round to a value past the end.
size_t FamilyIndex(PaletteType t) { return static_cast<size_t>(t) - 1; }

// Null covers a bad page, a bad colour and a slot whose button was never made, so callers need one
// check only.
FreeModePaletteButton* At(const FreeModePalette::Buttons& buttons, int page, int color) {
    if (page < 0 || page >= static_cast<int>(buttons.size())) return nullptr;
    const auto& row = buttons[static_cast<size_t>(page)];
    if (color < 0 || color >= static_cast<int>(row.size())) return nullptr;
    return row[static_cast<size_t>(color)].get();
}

}  // namespace

void FreeModePalette::VisitReferences(ReferenceVisitor& visit) {
    visit(_freeManager);
    visit(colorTemplate);
    visit(freeModePaletteRawTemplate);
    visit(paletteRawParent);
    // Only a family's strip is visited; its buttons and ids are filled at run time.
    for (Family& f : _families) visit(f.strip);
    visit(switchTypeManager);
    visit(switchSubtypeManager);
    visit(parentPanel);
    visit(subtypesTouchBlocker);
    visit(palettesTouchBlocker);
}

// ---- families ----

FreeModePalette::Family* FreeModePalette::FamilyOf(PaletteType type) {
    const size_t i = FamilyIndex(type);
    // PaletteType::None wraps to the largest size_t in FamilyIndex, fails this test and gives
    // null.
    return i < _families.size() ? &_families[i] : nullptr;
}

const FreeModePalette::Family* FreeModePalette::FamilyOf(PaletteType type) const {
    const size_t i = FamilyIndex(type);
    return i < _families.size() ? &_families[i] : nullptr;
}

Common::HorizontalScrollSnap* FreeModePalette::StripOf(PaletteType type) const {
    const Family* f = FamilyOf(type);
    return f ? f->strip.get() : nullptr;
}

const FreeModePalette::Buttons* FreeModePalette::ButtonsOf(PaletteType type) const {
    const Family* f = FamilyOf(type);
    return f ? &f->buttons : nullptr;
}

int FreeModePalette::PageIdOf(PaletteType type) const {
    const Family* f = FamilyOf(type);
    return f ? f->pageId : 0;
}

const std::vector<GradientPalette>* FreeModePalette::AssetPagesOf(PaletteType type) const {
    const AssetFamily* f = AssetFamilyOf(type);
    // Points into this object's palettes, so the result must not be held after they are replaced.
    return f ? &(palettes.*(f->pages)) : nullptr;
}

const std::vector<std::string>* FreeModePalette::PageNamesOf(PaletteType type) const {
    const AssetFamily* f = AssetFamilyOf(type);
    return f ? &(palettes.*(f->names)) : nullptr;
}

// ---- wiring ----

void FreeModePalette::Awake() {
    for (const AssetFamily& asset : kAssetFamilies) {
        const PaletteType type = asset.type;
        PageStrip* strip = StripOf(type);
        if (!strip) continue;
        // Subscribing with `this` as the owner is what lets OnDestroy remove the handlers again.
        strip->m_OnSelectionChangeStartEvent.Subscribe([this] { OnSlidePaletteStart(); }, this);
        strip->m_OnSelectionChangeEndEvent.Subscribe(
            [this, type](int page) {
                // Each strip speaks for its own family, even when it settles after a switch.
                if (type == _currentPaletteType) {
                    OnSlidePaletteEnd(page);
                } else {
                    // A strip of another family only has its page noted; the selection and the
                    // subtype row belong to the family on show.
                    FamilyOf(type)->pageId = page;
                }
            },
            this);
        strip->OnTuchScroll = [this] { OnTouchPaletteScroll(); };
        strip->OnReleaseScroll = [this] { OnReleasePaletteScroll(); };
        _hookedStrips.emplace_back(strip);
    }
}

void FreeModePalette::OnDestroy() {
    // The callbacks capture `this`, so a strip that outlives the palette must lose them. Strips
    // already destroyed give null and are passed over.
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
    // Init can be called in three situations: with the first Art slide finished it only lifts the
    // cover, with the pages built but that slide unfinished it does nothing, and otherwise it
    // builds.
    if (_palettesInitialized) {
        HideTransitionCover();
        return;
    }
    // Built but still rising: a second start must not build the pages again.
    Buttons& myColors = FamilyOf(PaletteType::MyColors)->buttons;
    if (!myColors.empty()) return;
    _onClick = onClick;
    // One page of recent colours. A non-empty list here is also the mark of "already built" that
    // the check above reads, so it is set before anything else is made.
    myColors.assign(1, {});
    // The texture family gets its page slots here too, but they stay without buttons until
    // InitTexturePalette.
    for (const AssetFamily& asset : kAssetFamilies)
        FamilyOf(asset.type)->buttons.assign((palettes.*(asset.pages)).size(), {});
    BuildMyColors(onClick);
    BuildFamily(PaletteType::Base, onClick);
    BuildFamily(PaletteType::Gradient, onClick);
    BuildFamily(PaletteType::Art, onClick);
    // Comes after BuildFamily, so the strips already hold their pages when endless scrolling is
    // set up.
    for (PaletteType type : {PaletteType::Base, PaletteType::Gradient, PaletteType::Art})
        if (PageStrip* strip = StripOf(type)) strip->InitInfiniteScroll();
    if (isActiveAndEnabled()) StartCoroutine(this, StartPaletteCo(PaletteType::Art));
}

// Init has to run first: it stores _onClick, and without that a tapped texture would be recorded
// but passed on to nobody.
void FreeModePalette::InitTexturePalette() {
    FamilyOf(PaletteType::Tetxture)->buttons.assign(palettes.texturePalettes.size(), {});
    BuildFamily(PaletteType::Tetxture, _onClick);
}

FreeModePaletteButton* FreeModePalette::MakeButton(FreeModePaletteRaw* page, int index, int count) {
    FreeModePaletteButton* tpl = colorTemplate.get();
    if (!tpl || !page) return nullptr;
    // The first half goes to the top row and, as the division rounds down, an odd one goes to the
    // bottom: of 9 buttons, 0 to 3 are on top and 4 to 8 below. A page without that row takes the
    // button directly.
    Engine::UI::RectTransform* row = index < count / 2 ? page->topRowPalette.get() : page->botRowPalette.get();
    FreeModePaletteButton* b = Instantiate(tpl, row ? static_cast<Transform*>(row) : page->transform());
    if (!b) return nullptr;
    b->gameObject()->SetName(tpl->gameObject()->name() + " " + std::to_string(index));
    b->gameObject()->SetActive(true);
    return b;
}

void FreeModePalette::HookButton(FreeModePaletteButton* button) {
    // A press on a button counts as touching the strip, so it sets isPaletteTouched and the
    // subtype blocker in the same way.
    button->OnTouchButton.Subscribe([this] { OnTouchPaletteScroll(); }, this);
    button->OnReleaseButton.Subscribe([this] { OnReleasePaletteScroll(); }, this);
}

std::function<void(GradientColor, int, int, PaletteType)> FreeModePalette::ClickHandler(const ColorAction& onClick) {
    // Holds a copy of onClick but a bare `this`, so the handler must not be called once the
    // palette is gone.
    return [this, onClick](GradientColor c, int pageId, int colorId, PaletteType t) {
        // The button reports its own family, so a tap can change the current family without a
        // switch.
        _currentPaletteType = t;
        if (Family* f = FamilyOf(t)) {
            f->pageId = pageId;
            f->colorId = colorId;
        }
        _colorGiven = true;
        // Highlights are cleared before the callback, so a selection made inside onClick is not
        // wiped.
        UnselectColors();
        if (onClick) onClick(c);
    };
}

// Makes one page per palette in the asset and one button per colour. Without a strip the pages are
// still built under paletteRawParent; a page that cannot be made leaves its row empty, so later
// pages keep their index.
void FreeModePalette::BuildFamily(PaletteType type, const ColorAction& onClick) {
    const std::vector<GradientPalette>* pages = AssetPagesOf(type);
    Buttons* buttons = IsAssetFamily(type) ? &FamilyOf(type)->buttons : nullptr;
    PageStrip* strip = StripOf(type);
    FreeModePaletteRaw* tpl = freeModePaletteRawTemplate.get();
    if (!pages || !buttons || !tpl) return;
    buttons->resize(pages->size());
    auto handler = ClickHandler(onClick);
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
            // These two ids come back to ClickHandler as the page and colour to remember, so they
            // must match the button's place in the list.
            b->SetButtonId(static_cast<int>(i), c);
            // The type must be set before the colours are filled in below, because
            // SetPaletteByTypeAndId reads it from the buttons.
            b->SetButtonType(type);
            b->Init(handler);
            HookButton(b);
            row[static_cast<size_t>(c)] = b;
        }
        // The family is taken from button 0 of page 0, so page 0 has to be built first, as this
        // loop does.
        SetPaletteByTypeAndId(*buttons, static_cast<int>(i));
    }
}

// Init must have given the family its one page already, since buttons[0] is used without a check.
void FreeModePalette::BuildMyColors(const ColorAction& onClick) {
    FreeModePaletteRaw* tpl = freeModePaletteRawTemplate.get();
    if (!tpl) return;
    FreeModePaletteRaw* page = Instantiate(tpl, paletteRawParent.get());
    if (!page) return;
    page->gameObject()->SetName(tpl->gameObject()->name() + " 0");
    page->gameObject()->SetActive(true);
    Family& myColors = *FamilyOf(PaletteType::MyColors);
    if (PageStrip* strip = myColors.strip.get()) strip->AddChild(page->gameObject());
    auto handler = ClickHandler(onClick);
    auto& row = myColors.buttons[0];
    row.assign(MyColorsCount, {});
    for (int c = 0; c < MyColorsCount; ++c) {
        FreeModePaletteButton* b = MakeButton(page, c, MyColorsCount);
        if (!b) continue;
        b->SetButtonId(0, c);
        b->SetButtonType(PaletteType::MyColors);
        b->Init(handler);
        HookButton(b);
        // White stands for no colour, which marks the slot as free until PushMyColor fills it.
        b->SetNewColor(GradientColor::White());
        row[static_cast<size_t>(c)] = b;
    }
}

// ---- colours and selection ----

GradientColor FreeModePalette::SetInitValue(int) {
    // Without base pages the answer is white, whichever family is current.
    return palettes.basePalettes.empty() ? GradientColor::White() : GetCurColor();
}

// White is also the answer when no family is current or the button does not exist.
GradientColor FreeModePalette::GetCurColor() const {
    if (_currentPaletteType == PaletteType::None) return GradientColor::White();
    const Buttons* buttons = ButtonsOf(_currentPaletteType);
    FreeModePaletteButton* b = buttons ? At(*buttons, GetCurPaletteId(), GetCurColorId()) : nullptr;
    return b ? b->color() : GradientColor::White();
}

int FreeModePalette::GetCurColorId() const {
    const Family* f = FamilyOf(_currentPaletteType);
    return f ? f->colorId : 0;
}

int FreeModePalette::GetCurPaletteId() const { return PageIdOf(_currentPaletteType); }

// Selects colour 0 of the remembered page and makes it the drawing colour; the remembered colour
// id is not consulted.
void FreeModePalette::SelectFirstOfPage(PaletteType type) {
    Family* f = FamilyOf(type);
    if (!f || f->buttons.empty()) return;
    // An id out of range goes back to the first page, not to the nearest one: with 5 pages, 7
    // becomes 0.
    if (f->pageId < 0 || f->pageId >= static_cast<int>(f->buttons.size())) f->pageId = 0;
    FreeModePaletteButton* b = At(f->buttons, f->pageId, 0);
    if (!b) return;
    b->SetSelectedState(true);
    // The engine or its data may be absent; the button is then still highlighted and _colorGiven
    // still set.
    if (FreeModeEngine* m = _freeManager.get(); m && m->CurrentData()) m->CurrentData()->CurrentGradient = b->color();
    _colorGiven = true;
}

// Clears the old highlight first, so every early exit below leaves nothing selected. Base,
// Gradient and Art start again at the first colour of their page.
void FreeModePalette::SelectCurColor() {
    UnselectColors();
    switch (_currentPaletteType) {
        case PaletteType::Base:
        case PaletteType::Gradient:
        case PaletteType::Art: SelectFirstOfPage(_currentPaletteType); break;
        // Recent colours return to the slot last used instead of the first one; ids out of range
        // fall back to 0.
        case PaletteType::MyColors: {
            Family& f = *FamilyOf(PaletteType::MyColors);
            if (f.buttons.empty()) return;
            if (f.pageId < 0 || f.pageId >= static_cast<int>(f.buttons.size())) f.pageId = 0;
            const auto& row = f.buttons[static_cast<size_t>(f.pageId)];
            if (f.colorId < 0 || f.colorId >= static_cast<int>(row.size())) f.colorId = 0;
            FreeModePaletteButton* b = At(f.buttons, f.pageId, f.colorId);
            if (!b) return;
            b->SetSelectedState(true);
            if (FreeModeEngine* m = _freeManager.get(); m && m->CurrentData())
                m->CurrentData()->CurrentGradient = b->color();
            _colorGiven = true;
            break;
        }
        // Nothing is highlighted for these, and CurrentGradient keeps its earlier value.
        case PaletteType::Tetxture:
        case PaletteType::None: break;
    }
}

void FreeModePalette::UnselectColors() {
    for (const auto& page : FamilyOf(PaletteType::MyColors)->buttons)
        for (const auto& ref : page)
            if (FreeModePaletteButton* b = ref.get()) b->SetSelectedState(false);
    for (const AssetFamily& asset : kAssetFamilies) {
        const Buttons& buttons = FamilyOf(asset.type)->buttons;
        // The button list and the asset list can differ in length, so only pages present in both
        // are visited.
        const size_t n = std::min(buttons.size(), (palettes.*(asset.pages)).size());
        for (size_t p = 0; p < n; ++p)
            for (const auto& ref : buttons[p])
                if (FreeModePaletteButton* b = ref.get(); b && b->Type() == asset.type) b->SetSelectedState(false);
    }
}

void FreeModePalette::ClearPalette() {
    // Until the next touch, a page settling no longer moves the subtype row.
    isPaletteTouched = false;
    UnselectColors();
}

bool FreeModePalette::HasActivePaletteColor() const {
    for (const Family& f : _families)
        for (const auto& page : f.buttons)
            for (const auto& ref : page)
                if (FreeModePaletteButton* b = ref.get(); b && b->IsSelected()) return true;
    return false;
}

GradientPalette FreeModePalette::GetPaletteByTypeAndId(PaletteType type, int paletteId) const {
    const auto* pages = AssetPagesOf(type);
    // A family without asset pages, or a bad id, gives an empty palette, so callers need no error
    // path.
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
    // The shorter of the two lists decides; buttons beyond the page's colours keep what they had.
    for (size_t j = 0; j < row.size() && j < page.colors.size(); ++j)
        if (FreeModePaletteButton* b = row[j].get(); b && b->Type() == type) b->SetNewColor(page.colors[j]);
}

// ---- recent colours ----

int FreeModePalette::FindMyColor(const GradientColor& color) const {
    const Buttons& buttons = FamilyOf(PaletteType::MyColors)->buttons;
    if (buttons.empty()) return -1;
    const auto& row = buttons[0];
    for (size_t i = 0; i < row.size(); ++i)
        if (FreeModePaletteButton* b = row[i].get()) {
            // Alpha is ignored and the order of the two colours matters: red to blue does not
            // match blue to red. As free slots are white, a search for white finds one.
            const GradientColor c = b->color();
            if (Utils::ColorUtils::EqualsWoAlpha(c.firstColor, color.firstColor) &&
                Utils::ColorUtils::EqualsWoAlpha(c.secondColor, color.secondColor))
                return b->ColorId() >= 0 ? b->ColorId() : static_cast<int>(i);
        }
    return -1;
}

// Puts the colour in slot 0 and moves the others one place on, dropping the last: A B C with D
// pushed becomes D A B. Duplicates are not looked for; FindMyColor can tell beforehand.
void FreeModePalette::PushMyColor(const GradientColor& color) {
    Family& myColors = *FamilyOf(PaletteType::MyColors);
    if (myColors.buttons.empty()) return;
    const auto& row = myColors.buttons[0];
    // Runs from the end so that each colour is copied before it is overwritten. With an empty row
    // or a single slot the loop does not run.
    for (size_t i = row.size(); i-- > 1;) {
        FreeModePaletteButton* to = row[i].get();
        FreeModePaletteButton* from = row[i - 1].get();
        if (to && from) to->SetNewColor(from->color());
    }
    if (!row.empty())
        if (FreeModePaletteButton* b = row[0].get()) b->SetNewColor(color);
    // Slot 0 becomes the remembered colour but is not highlighted here; SelectCurColor does that.
    myColors.colorId = 0;
}

std::vector<FreeModePaletteButton*> FreeModePalette::MyColorsButtons() const {
    std::vector<FreeModePaletteButton*> out;
    const Buttons& buttons = FamilyOf(PaletteType::MyColors)->buttons;
    if (buttons.empty()) return out;
    // Missing buttons are kept as null, so a position in the result is still the colour's slot.
    for (const auto& ref : buttons[0]) out.push_back(ref.get());
    return out;
}

// ---- strips ----

void FreeModePalette::OnSlidePaletteEnd(int newId) {
    const PaletteType type = _currentPaletteType;
    // Recent colours have no subtype row and a single page, so there is nothing to follow.
    if (!IsAssetFamily(type)) return;
    int* id = &FamilyOf(type)->pageId;
    PageStrip* strip = StripOf(type);
    if (!strip) return;
    // The direction is worked out from the page stored before this slide, so the id may be
    // overwritten only at the end.
    const int old = *id;
    const int last = strip->ScreenCount() - 1;
    // On the endless strip a step over the seam looks like a long jump. With 6 pages, 5 to 0
    // counts as forward and 0 to 5 as backward, while 2 to 3 is plainly forward. An unchanged page
    // sets neither.
    bool forward = false, backward = false;
    if (newId < old)
        (old == last && newId == 0 ? forward : backward) = true;
    else if (newId > old)
        (old == 0 && newId == last ? backward : forward) = true;
    // Before the first touch, slides come from code and leave the subtype row alone. The flag is
    // not lowered here, so it also covers later slides.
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
    // Needs the new page id stored first, because it selects on the remembered page.
    SelectCurColor();
}

void FreeModePalette::OnTouchPaletteScroll() {
    isPaletteTouched = true;
    // While this image catches raycasts, the subtype row behind it gets no touches, so it cannot
    // change page during a drag.
    if (Engine::UI::Image* blocker = subtypesTouchBlocker.get()) blocker->raycastTarget = true;
}

void FreeModePalette::OnReleasePaletteScroll() {
    // Only the blocker is lifted. isPaletteTouched stays set because the strip settles after the
    // finger is up, and OnSlidePaletteEnd still has to know that a touch moved it.
    if (Engine::UI::Image* blocker = subtypesTouchBlocker.get()) blocker->raycastTarget = false;
}

void FreeModePalette::GoToPalettePage(int idNewPage) {
    if (!IsAssetFamily(_currentPaletteType)) return;
    if (PageStrip* strip = StripOf(_currentPaletteType)) strip->GoToScreen(idNewPage);
    // Stored at once, without waiting for the strip. When it settles on this page,
    // OnSlidePaletteEnd sees no change of page and takes no step in the subtype row.
    FamilyOf(_currentPaletteType)->pageId = idNewPage;
}

void FreeModePalette::SetCurrentPaletteIdByType(int newId) {
    if (!IsAssetFamily(_currentPaletteType)) return;
    // Changes the remembered page only; the strip does not move.
    FamilyOf(_currentPaletteType)->pageId = newId;
}

void FreeModePalette::NextPalette() {
    if (!IsAssetFamily(_currentPaletteType)) return;
    PageStrip* strip = StripOf(_currentPaletteType);
    if (!strip) return;
    strip->NextScreen();
    // The strip is asked for its page after the move, so wrapping at the ends is left to it.
    FamilyOf(_currentPaletteType)->pageId = strip->CurrentPage();
}

void FreeModePalette::PreviousPalette() {
    if (!IsAssetFamily(_currentPaletteType)) return;
    PageStrip* strip = StripOf(_currentPaletteType);
    if (!strip) return;
    strip->PreviousScreen();
    FamilyOf(_currentPaletteType)->pageId = strip->CurrentPage();
}

void FreeModePalette::ResetIds() {
    // The strips and highlights stay as they are; the ids take effect at the next selection.
    for (Family& f : _families) f.pageId = f.colorId = 0;
}

// Moves a strip vertically to y. Without a strip nothing happens and onComplete is not called.
void FreeModePalette::Slide(PageStrip* strip, float y, float duration, std::function<void()> onComplete) {
    if (!strip) return;
    Transform* t = strip->transform();
    // An earlier slide of the same strip must end first, or two tweens would set its height in
    // turn.
    Tweens::Kill(t);
    // The tween runs over many frames, so it holds a Ref: if the strip is destroyed meanwhile, the
    // getter gives 0 and the setter does nothing.
    Ref<Transform> ref(t);
    Tweens::To(
        TweenTarget(t), [ref] { return ref ? ref->localPosition().y : 0.0f; },
        [ref](float v) {
            if (Transform* tr = ref.get()) {
                // Position is read afresh at each step and only y replaced, so a change of x
                // during the slide is kept.
                Vector3 p = tr->localPosition();
                tr->SetLocalPosition({p.x, v, p.z});
            }
        },
        y, duration)
        .OnComplete(std::move(onComplete));
}

void FreeModePalette::SlideAll(float y, float duration) {
    for (PaletteType type : kAllFamilies) Slide(StripOf(type), y, duration, nullptr);
}

void FreeModePalette::HideAllPalettesImmediately() {
    for (PaletteType type : kAllFamilies)
        if (PageStrip* strip = StripOf(type)) {
            // Without this a running slide would carry the strip away from the hidden position
            // again.
            Tweens::Kill(strip->transform());
            Vector3 p = strip->transform()->localPosition();
            strip->transform()->SetLocalPosition({p.x, HiddenY, p.z});
        }
}

void FreeModePalette::ShowPalette(PaletteType type) {
    const Buttons* buttons = ButtonsOf(type);
    // A family that has not been built stays hidden.
    if (!buttons || buttons->empty()) return;
    std::function<void()> done;
    // The first time Art has fully risen marks the end of start-up: only then is
    // _palettesInitialized set and the cover lifted. Later showings of Art find the flag set and
    // do nothing more. The Ref covers a palette destroyed during the slide.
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
    // Searched for only when no reference was assigned, and not remembered afterwards.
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
    // A request made during a switch is dropped, not queued, so two switches never slide the
    // strips at once.
    if (switchTypeInProcessing || !isActiveAndEnabled()) return;
    StartCoroutine(this, SwitchPaletteCo(type));
}

Routine FreeModePalette::SwitchPaletteCo(PaletteType type) {
    // Leaves before the flag and the blocker are raised, so there is nothing to undo.
    if (type == _currentPaletteType) co_return;
    switchTypeInProcessing = true;
    // The strips take no taps while they slide: a colour tapped on the way down would select
    // a family that is no longer shown.
    if (Engine::UI::Image* blocker = palettesTouchBlocker.get()) blocker->raycastTarget = true;
    SubtypePaletteSwitcher* spinning = nullptr;
    if (IsAssetFamily(_currentPaletteType))
        if (SwitchSubtypePaletteManager* sub = switchSubtypeManager.get())
            spinning = sub->SwitcherOf(_currentPaletteType);
    // The wait can last many frames; if the switcher is destroyed meanwhile, the Ref turns empty
    // and the wait ends.
    Ref<SubtypePaletteSwitcher> spin(spinning);
    auto stillSpinning = [spin] { return spin && spin->IsSpinning(); };
    co_await WaitWhile(stillSpinning);
    // Changed only once the old subtype row is at rest. From here on, an old strip that settles
    // late only has its page noted by the handler in Awake.
    _currentPaletteType = type;
    if (SwitchTypePaletteManager* row = switchTypeManager.get()) row->SwitchTypeButton(type);
    if (SwitchSubtypePaletteManager* sub = switchSubtypeManager.get()) {
        sub->SwitchSubtypesPanel(type, true);
        sub->SwitchSelectedSubtypeCell(type);
    }
    // The new family's strip is sent down as well, so it rises from the hidden height wherever it
    // was.
    SlideAll(HiddenY, timeToSwitch);
    if (type != PaletteType::MyColors) DisablePipette();
    // As long as the slide itself. ShowPalette kills the running slide of its strip, so calling it
    // sooner would cut the way down short.
    co_await WaitForSeconds(timeToSwitch);
    ShowPalette(type);
    co_await WaitForSeconds(timeToSwitch);
    // Selecting waits until the strip is up; the blocker and the flag are released last, so taps
    // and further switches are taken only from then on.
    SelectCurColor();
    if (Engine::UI::Image* blocker = palettesTouchBlocker.get()) blocker->raycastTarget = false;
    switchTypeInProcessing = false;
}

Routine FreeModePalette::StartPaletteCo(PaletteType type) {
    if (type == PaletteType::Art) {
        // The first start settles on Art page 4; a shorter Art family settles on its last page.
        Family& art = *FamilyOf(PaletteType::Art);
        // The size is made an int before 1 is taken off, so an empty family gives -1, which is
        // raised to page 0. With 3 Art pages the result is 2.
        art.pageId = std::min<int>(StartArtPage, std::max<int>(0, static_cast<int>(palettes.artPalettes.size()) - 1));
        art.colorId = 0;
    } else if (Family* f = FamilyOf(type)) {
        f->pageId = 0;
        f->colorId = 0;
    }
    SlideAll(HiddenY, 0.25f);
    // Matches the slide just started, so that the strips are down before one of them rises.
    co_await WaitForSeconds(0.25f);
    if (SwitchTypePaletteManager* row = switchTypeManager.get()) row->SwitchTypeButton(type);
    if (_currentPaletteType != type) {
        _currentPaletteType = type;
        if (SwitchSubtypePaletteManager* sub = switchSubtypeManager.get()) sub->SwitchSubtypesPanel(type, false);
    }
    // Not waited for. For Art, the end of this slide completes the start-up; no colour is selected
    // here, unlike in SwitchPaletteCo.
    ShowPalette(type);
    if (SwitchSubtypePaletteManager* sub = switchSubtypeManager.get()) sub->SwitchSelectedSubtypeCell(type);
}

void FreeModePalette::SwitchToBasePaletteImmediately() {
    // Uses the start routine, so Base goes back to page 0 and colour 0, whereas
    // SwitchToBasePalette keeps the remembered page. There is no wait for a spinning subtype row
    // either.
    if (isActiveAndEnabled()) StartCoroutine(this, StartPaletteCo(PaletteType::Base));
}

}  // namespace Tintora::Coloring

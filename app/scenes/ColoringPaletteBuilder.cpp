/*
 * Builds the colour palette of the colouring scene: a row of family buttons, a strip of small
 * cells naming the pages of the chosen family, and the area where pages of swatches scroll.
 * BuildColoringPalette assembles an inactive panel around one FreeModePalette, which first
 * receives the colour data and then references to the parts. Cells are made here from that data,
 * while swatches and pages exist only as templates for the palette to copy. Activating the panel
 * is the last step, so components wake with their references in place. A tap on a family button
 * ends in SwitchToPalette.
 */
#include "app/scenes/ColoringPaletteBuilder.hpp"

#include <algorithm>
#include <string>

#include "app/coloring/Controllers/ColoringFreeModeManager.hpp"
#include "app/coloring/Controllers/GeneralColoringManager.hpp"
#include "app/coloring/Palette/FreeModePalette.hpp"
#include "app/coloring/Palette/FreeModePaletteButton.hpp"
#include "app/coloring/Palette/FreeModePaletteRaw.hpp"
#include "app/coloring/Palette/PaletteSwatchShader.hpp"
#include "app/coloring/Palette/SubtypePaletteCell.hpp"
#include "app/coloring/Palette/SubtypePaletteSwitcher.hpp"
#include "app/coloring/Palette/SwitchSubtypePaletteManager.hpp"
#include "app/coloring/Palette/SwitchTypePaletteManager.hpp"
#include "app/coloring/Palette/TypePaletteButton.hpp"
#include "app/common/ScrollSnap/General/HorizontalScrollSnap.hpp"
#include "app/common/ScrollSnap/HorizontalScrollSnap.hpp"
#include "app/common/ScrollSnap/InfiniteScroll.hpp"
#include "app/common/UiTheme.hpp"
#include "app/core/Utils/DeviceUtils.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Engine::UI;
using UiImage = Engine::UI::Image;
using namespace Tintora::Coloring;
using PageStrip = Tintora::Common::HorizontalScrollSnap;
using CellStrip = ::HorizontalScrollSnap;

namespace Tintora::Scenes {
namespace {

// Reference units of the 1080 x 1920 canvas.
constexpr float PanelHeight = 500;
// The three bands stack from the panel's top: 22 to 106, 116 to 200 and 212 to 474, which leaves
// 26 units free of the 500. Changing one height means moving the bands below it.
constexpr float TypeRowTop = 22, TypeRowHeight = 84;
constexpr float SubtypeTop = 116, SubtypeHeight = 84;
constexpr float PalettesTop = 212, PalettesHeight = 262;
// The ring is 12 wider than the swatch, so 6 units of it show on each side. The spacing is meant
// between swatches, not rings; the page template converts it.
constexpr float SwatchSize = 96, SwatchRing = 108, SwatchSpacing = 18, RowHeight = 112;
constexpr float CellHeight = 60;
// Width of the drawn pill, followed by the pitch from one cell to the next: plain cells leave a
// gap of 30, gradient cells one of 40.
constexpr float CellWidth = 120, GradientCellWidth = 320;
constexpr float CellPage = 150, GradientCellPage = 360;

// An unchecked cast, so it holds only for objects made with a RectTransform, as MakeUi does.
RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A null parent gives a root object, which is how the stand-alone canvas is made.
GameObject* MakeUi(const std::string& name, Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent);
}

// Stretched across the parent's width, `top` below its top edge, `height` tall.
RectTransform* Band(const std::string& name, Transform* parent, float top, float height, float inset = 0) {
    // With anchors on both side edges the width is given as a difference from the parent's: an
    // inset of 150 on a 1080 parent leaves 780. The pivot on the top edge makes the position the
    // plain distance downwards.
    RectTransform* rt = Rt(MakeUi(name, parent));
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({-2 * inset, height});
    rt->SetAnchoredPosition({0, -top});
    return rt;
}

// Follows the parent's size on both axes, also when the parent is resized later.
RectTransform* Fill(const std::string& name, Transform* parent) {
    RectTransform* rt = Rt(MakeUi(name, parent));
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

// Sets no anchors and so relies on the transform's default ones; only the size is fixed.
RectTransform* Centered(const std::string& name, Transform* parent, Vector2 size) {
    RectTransform* rt = Rt(MakeUi(name, parent));
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

UiImage* AddImage(GameObject* go, Color color, std::shared_ptr<Sprite> sprite = nullptr, bool sliced = false) {
    auto* img = go->AddComponent<UiImage>();
    img->SetColor(color);
    // Slicing is applied just when there is a sprite; without one the image is a plain rectangle
    // and the flag has no effect.
    if (sprite) {
        img->SetSprite(std::move(sprite));
        if (sliced) img->SetType(UiImage::Type::Sliced);
    }
    return img;
}

// Draws nothing visible yet can still receive touches, which gives the scrolling strips a surface
// to be dragged by. The touch blockers below switch that off at first.
UiImage* Transparent(GameObject* go) { return AddImage(go, Color(1, 1, 1, 0)); }

Text* AddLabel(Transform* parent, const std::string& name, const std::string& value, int size, Color color) {
    RectTransform* rt = Fill(name, parent);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(value);
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor(color);
    // Labels let touches through to the button they lie on.
    t->raycastTarget = false;
    return t;
}

// The English word is the fallback when the current localization lacks the key, so a button is
// never left showing a raw key.
std::string Term(const char* key, const char* english) {
    return Localization::HasTerm(key) ? Localization::GetTranslation(key) : english;
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Brightness as the eye weighs it, scaled from bytes to 0 to 1. The weights add up to 1, so white
// gives 1 and pure red 0.299.
float Luma(Color32 c) { return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f; }

std::shared_ptr<Sprite> Circle() {
    static std::shared_ptr<Sprite> sprite;
    // Made at the first call and shared afterwards, so the many swatches do not each build a
    // sprite. The static pointer keeps it alive for the rest of the run.
    if (!sprite) sprite = Common::UiTheme::RoundedSprite(64, 1.5f);
    return sprite;
}

std::shared_ptr<Sprite> Pill() {
    static std::shared_ptr<Sprite> sprite;
    // Shared in the same way. The radius of 30 is half the cell height of 60, which gives the
    // cells fully round ends.
    if (!sprite) sprite = Common::UiTheme::RoundedSprite(30, 1.5f);
    return sprite;
}

// One colour button: a soft ring, the gradient swatch, and the white mark of the selection.
FreeModePaletteButton* MakeColorTemplate(Transform* parent) {
    // The copies inherit this whole arrangement, so a change to sizes or children here reaches
    // each swatch in the palette.
    GameObject* go = MakeUi("PaletteColor", parent);
    Rt(go)->SetSizeDelta({SwatchRing, SwatchRing});
    auto* le = go->AddComponent<LayoutElement>();
    le->SetPreferredWidth(SwatchRing);
    le->SetPreferredHeight(SwatchRing);
    // The ring is the root's own image, and the swatch, smaller and centred, is drawn over it as a
    // child.
    UiImage* ring = AddImage(go, Color32{232, 226, 236, 255}, Circle());
    RectTransform* swatchRt = Centered("ColorImage", go->transform(), {SwatchSize, SwatchSize});
    // No material of its own: each copy gets one from templateMaterial at its first colour.
    UiImage* swatch = AddImage(swatchRt->gameObject(), Color::white(), Circle());
    RectTransform* mark = Centered("CenterCircle", go->transform(), {34, 34});
    UiImage* markImage = AddImage(mark->gameObject(), Color::white(), Circle());
    // Neither the mark nor its dot takes touches, so a tap in the middle still counts for the
    // button.
    markImage->raycastTarget = false;
    RectTransform* dot = Centered("Dot", mark, {14, 14});
    AddImage(dot->gameObject(), Common::UiTheme::Get().text, Circle())->raycastTarget = false;
    // Scaled to nothing and not deactivated: the mark is hidden until the selection scales it up,
    // and the dot, being its child, goes with it.
    mark->SetLocalScale({0, 0, 0});
    auto* button = go->AddComponent<Button>();
    // Press and highlight tints go to the swatch alone, so the ring keeps its colour.
    button->targetGraphic = swatch;
    button->colors.pressedColor = Color(0.85f, 0.85f, 0.85f, 1);
    button->colors.highlightedColor = Color::white();
    // An empty slot is a white swatch in its ring, not a greyed one.
    button->colors.disabledColor = Color::white();
    auto* b = go->AddComponent<FreeModePaletteButton>();
    // One material is made for the template; the palette button holds it as the source for its
    // copies.
    b->templateMaterial = PaletteSwatchShader::CreateMaterial();
    b->colorImage = swatch;
    b->ringFrame = ring;
    b->selectionImage = markImage;
    b->centerCircle = mark;
    return b;
}

// One page: two centred rows of buttons.
FreeModePaletteRaw* MakePageTemplate(Transform* parent) {
    GameObject* go = MakeUi("PaletteRaw", parent);
    // A page is as wide as the 1080 reference canvas and as tall as the pages area, so one page
    // fills the view.
    Rt(go)->SetSizeDelta({1080, PalettesHeight});
    auto* raw = go->AddComponent<FreeModePaletteRaw>();
    auto row = [&](const char* name, float top) {
        RectTransform* rt = Band(name, go->transform(), top, RowHeight);
        auto* layout = rt->gameObject()->AddComponent<HorizontalLayoutGroup>();
        // The layout spaces the outer rings, so the ring's excess is taken off: 18 - (108 - 96) =
        // 6 between rings leaves 18 between swatches.
        layout->SetSpacing(SwatchSpacing - (SwatchRing - SwatchSize));
        layout->SetChildAlignment(TextAnchor::MiddleCenter);
        // With expansion and size control off, the buttons keep their own 108 units and a row that
        // is not full stays gathered in the centre.
        layout->SetChildForceExpandWidth(false);
        layout->SetChildForceExpandHeight(false);
        layout->SetChildControlWidth(false);
        layout->SetChildControlHeight(false);
        return rt;
    };
    // The upper row covers 14 to 126 and the lower one 134 to 246 of the 262 units, with 8 between
    // them.
    raw->topRowPalette = row("TopRowPalette", 14);
    raw->botRowPalette = row("BotRowPalette", 14 + RowHeight + 8);
    return raw;
}

// Makes an empty scroller for one family; the pages are added later by the palette. With endless
// set, the strip gets an InfiniteScroll so that its pages can go round without an end.
PageStrip* MakePageStrip(const std::string& name, Transform* area, bool endless) {
    GameObject* go = MakeUi(name, area);
    RectTransform* rt = Rt(go);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    // The strip starts parked at the hidden height, outside the masked area. Local y 0 would put
    // it in view, so the strips can share one area and be moved in by turns.
    rt->SetLocalPosition({0, FreeModePalette::HiddenY, 0});
    Transparent(go);
    RectTransform* content = Fill("Content", go->transform());
    // The pivot is on the left edge, so the content's position is that of its first edge and added
    // width extends to the right.
    content->SetPivot({0, 0.5f});
    auto* scroll = go->AddComponent<ScrollRect>();
    scroll->content = content;
    // Pages move sideways only.
    scroll->vertical = false;
    scroll->decelerationRate = 0.05f;
    if (endless) {
        auto* inf = go->AddComponent<Common::InfiniteScroll>();
        // Leaves the start of the looping to an explicit call, as there are no pages to arrange at
        // this point.
        inf->InitByUser = true;
    }
    // A release lets the row run on and settle on the page it slows down over.
    auto* snap = go->AddComponent<PageStrip>();
    snap->SwipeVelocityThreshold = 700;
    snap->transitionSpeed = 10.0f;
    // The snap has to know the looping component, which is why that one is added first. A strip
    // that is not endless leaves the reference unset.
    if (endless) snap->infiniteScroll = go->GetComponent<Common::InfiniteScroll>();
    return snap;
}

// Makes the row of cells for one family, one cell per page of its data. The palette comes in
// twice: as a const reference to read pages and names from, and as the pointer the switcher keeps.
// The calls below pass the same object for both.
SubtypePaletteSwitcher* MakeSubtypeStrip(const std::string& name, Transform* area, PaletteType type,
                                         const FreeModePalette& palette, FreeModePalette* owner) {
    const bool gradient = type == PaletteType::Gradient;
    const float page = gradient ? GradientCellPage : CellPage;
    const float width = gradient ? GradientCellWidth : CellWidth;
    GameObject* go = MakeUi(name, area);
    RectTransform* rt = Rt(go);
    // The strip itself is just one cell pitch wide and stands in the middle, so a scroll step
    // equals one cell and the chosen cell is the centred one. The neighbours spill out on both
    // sides and are cut by the mask of the band around it.
    rt->SetAnchors({0.5f, 0}, {0.5f, 1});
    rt->SetSizeDelta({page, 0});
    rt->SetAnchoredPosition({0, 0});
    Transparent(go);
    auto* group = go->AddComponent<CanvasGroup>();
    // Starts invisible and dead to touches. The family strips lie on top of each other, so just
    // the current one may be shown and take input.
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
    RectTransform* content = Fill("Content", go->transform());
    content->SetPivot({0, 0.5f});
    const auto* pages = palette.AssetPagesOf(type);
    const auto* names = palette.PageNamesOf(type);
    // A family without page data gives a count of zero: the strip is still built, with no cells in
    // it, so the references to it stay valid.
    const size_t count = pages ? pages->size() : 0;
    const Color labelDark = Common::UiTheme::Get().text;
    for (size_t i = 0; i < count; ++i) {
        GameObject* cellGo = MakeUi("Cell " + std::to_string(i), content);
        auto* cell = cellGo->AddComponent<SubtypePaletteCell>();
        cell->isGradient = gradient;
        RectTransform* image = Rt(MakeUi("CellImage", cellGo->transform()));
        image->SetAnchors({0, 0.5f}, {0, 0.5f});
        image->SetSizeDelta({width, CellHeight});
        // Cells have no layout group: the pill is anchored to the left middle of its cell and
        // placed by the centre the cell itself works out.
        image->SetAnchoredPosition({cell->Geo().centre, 0});
        UiImage* pill = AddImage(image->gameObject(), Color::white(), Pill(), true);
        // The cell previews its page: from its first colour to one from its middle.
        const auto& colors = (*pages)[i].colors;
        GradientColor preview = GradientColor::White();
        // Takes the first colour of the first entry and the second colour of the middle one: with
        // 7 entries that is index 3. A single entry gives index 0 and so previews itself, and an
        // empty page stays white.
        if (!colors.empty()) preview = {colors.front().firstColor, colors[colors.size() / 2].secondColor};
        // The two colours are stored in the material, so each cell needs its own; a shared one
        // would show the last page's colours everywhere.
        auto material = PaletteSwatchShader::CreateMaterial();
        PaletteSwatchShader::SetColors(*material, preview);
        pill->SetMaterial(material);
        auto* button = image->gameObject()->AddComponent<Button>();
        button->targetGraphic = pill;
        // The mean brightness of both ends decides the label's colour. White to black gives 0.5,
        // below 0.62, and so white text; an all-white preview gives 1 and dark text.
        const float luma = (Luma(preview.firstColor) + Luma(preview.secondColor)) * 0.5f;
        // A missing name list, a list that is too short or an empty name all fall back to the
        // page's number counted from 1, so the first page reads 1.
        std::string label = names && i < names->size() && !(*names)[i].empty() ? (*names)[i] : std::to_string(i + 1);
        // A named page is called by the app's word for it where the language has one.
        if (const std::string term = "Palette/Name/" + label; Localization::HasTerm(term))
            label = Localization::GetTranslation(term);
        // The label is built with its final colour but alpha 0, so it stays unseen until the cell
        // fades it in.
        Text* text = AddLabel(image, "Label", label, 28, WithAlpha(luma > 0.62f ? labelDark : Color::white(), 0));
        cell->_rectImage = image;
        cell->_text = text;
        cell->_buttonImage = button;
    }
    // The scroller and its snap are added after the cells, so the content is complete by the time
    // they are attached.
    auto* scroll = go->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    auto* snap = go->AddComponent<CellStrip>();
    snap->transitionSpeed = 12.0f;
    auto* sw = go->AddComponent<SubtypePaletteSwitcher>();
    // The switcher gets the owner, the snap, the group and the content, which together let it move
    // the cells, fade the strip and reach the palette.
    sw->freeModePalette = owner;
    sw->scroll = snap;
    sw->canvasGroup = group;
    sw->content = content;
    return sw;
}

// Makes one family button. The user's own colours get a round icon with a label beside it, the
// other families a label alone; both kinds fill the same text and image fields, so the type button
// need not tell them apart there.
TypePaletteButton* MakeTypeButton(const std::string& name, Transform* row, PaletteType type, const std::string& label,
                                  bool tablet) {
    const Common::UiTheme& theme = Common::UiTheme::Get();
    GameObject* go = MakeUi(name, row);
    // The width is left at 0 because the row's layout sets it; the height of 68 is fixed here, as
    // the row does not control heights.
    Rt(go)->SetSizeDelta({0, TypeRowHeight - 16});
    auto* le = go->AddComponent<LayoutElement>();
    // The round button keeps its 68 units while the others share the rest. In a row of 780 with
    // four buttons shown, 68 + 3 * 180 + 3 * 14 = 650 is taken, and the 130 left widen the three
    // flexible buttons by about 43 each.
    le->SetFlexibleWidth(type == PaletteType::MyColors ? 0 : 1);
    le->SetPreferredWidth(type == PaletteType::MyColors ? TypeRowHeight - 16 : 180);
    le->SetMinHeight(TypeRowHeight - 16);
    UiImage* bg = AddImage(go, Color(1, 1, 1, 0), Pill(), true);
    auto* tb = go->AddComponent<TypePaletteButton>();
    tb->type = type;
    tb->isTablet = tablet;
    // The selected look is the surface colour moved 16 percent towards the accent; the deselected
    // one is the same surface at alpha 0, so a fade between them passes through no foreign colour.
    tb->selectedButtonColor = Color::Lerp(theme.surface, theme.accent, 0.16f);
    tb->deselectedButtonColor = WithAlpha(theme.surface, 0);
    tb->selectedTextColor = theme.accent;
    tb->deselectedTextColor = theme.textMuted;
    if (type == PaletteType::MyColors) {
        // A small colour wheel stands for the user's own colours; its label shows when chosen.
        RectTransform* iconRoot = Rt(MakeUi("IconRoot", go->transform()));
        iconRoot->SetAnchors({0, 0.5f}, {0, 0.5f});
        iconRoot->SetSizeDelta({44, 44});
        // The icon's centre is 34 from the left edge, the middle of the button at its narrow width
        // of 68. Anchored to the left, it stays put when the button grows to show its label.
        iconRoot->SetAnchoredPosition({(TypeRowHeight - 16) * 0.5f, 0});
        UiImage* icon = AddImage(Centered("Icon", iconRoot, {44, 44})->gameObject(), Color::white(), Circle());
        auto material = PaletteSwatchShader::CreateMaterial();
        PaletteSwatchShader::SetColors(*material, {{255, 122, 89, 255}, {118, 86, 214, 255}});
        icon->SetMaterial(material);
        icon->raycastTarget = false;
        RectTransform* labelRt = Fill("Text", go->transform());
        // The label begins where the narrow button ends, so at that width it has no room, and its
        // colour starts at alpha 0 as well.
        labelRt->SetOffsetMin({TypeRowHeight - 16, 0});
        auto* t = labelRt->gameObject()->AddComponent<Text>();
        t->SetText(label);
        t->SetFontSize(30);
        t->SetAlignment(TextAnchor::MiddleCenter);
        t->SetColor(WithAlpha(theme.textMuted, 0));
        t->raycastTarget = false;
        tb->text = t;
        tb->image = bg;
    } else {
        tb->text = AddLabel(go->transform(), "Text", label, 32, theme.textMuted);
        tb->image = bg;
    }
    // No tint: the type button's own look is its colours.
    tb->button = go->AddComponent<Button>();
    return tb;
}

}  // namespace

// Loads the palettes that ship with the app and passes them to the overload below, which does the
// work.
FreeModePalette* BuildColoringPalette(ColoringFreeModeManager* freeMode, RectTransform* parent) {
    return BuildColoringPalette(freeMode, parent, Struct::Palettes::LoadShipped());
}

// Takes the palettes by value and moves them into the component, so the caller's copy is not
// touched. A null parent makes a canvas for the palette alone; a null free mode manager is allowed
// and just leaves that link unset.
FreeModePalette* BuildColoringPalette(ColoringFreeModeManager* freeMode, RectTransform* parent,
                                      Struct::Palettes palettes) {
    const Common::UiTheme& theme = Common::UiTheme::Get();
    // Touches need an event system; one is made only if the scene has none, as a second would
    // compete with it.
    if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    const bool standalone = !parent;
    if (standalone) {
        GameObject* canvasGo = MakeUi("PaletteCanvas", nullptr);
        canvasGo->AddComponent<Canvas>()->sortingOrder = 10;
        auto* scaler = canvasGo->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {1080, 1920};
        // Scaling follows the width alone, so the canvas is 1080 units wide on any screen shape
        // and a page of that width fills it exactly.
        scaler->matchWidthOrHeight = 0;
        parent = Rt(canvasGo);
    }
    const bool tablet = Utils::DeviceUtils::IsTablet();

    // Built inactive: every component wakes once its references are set.
    GameObject* panelGo = MakeUi("Palette", parent);
    panelGo->SetActive(false);
    RectTransform* panel = Rt(panelGo);
    panel->SetAnchors({0, 0}, {1, 0});
    // Anchored and pivoted on the bottom edge, the panel spans the parent's width and grows
    // upwards from there.
    panel->SetPivot({0.5f, 0});
    panel->SetSizeDelta({0, PanelHeight});
    panel->SetAnchoredPosition({0, 0});
    auto* palette = panelGo->AddComponent<FreeModePalette>();
    // Has to happen before the subtype strips are made, because they read their pages and names
    // from the component. The parameter holds nothing useful after the move.
    palette->palettes = std::move(palettes);
    palette->_freeManager = freeMode;
    palette->parentPanel = panelGo;

    // Its own card when it stands alone; inside a panel the panel's card shows through.
    if (standalone) {
        RectTransform* shadow = Fill("Shadow", panel);
        shadow->SetOffsetMin({-30, -60});
        shadow->SetOffsetMax({30, 10});
        AddImage(shadow->gameObject(), WithAlpha(theme.shadow, theme.shadow.a * 0.6f),
                 Common::UiTheme::RoundedSprite(theme.cardRadius + 24, theme.shadowSoftness * 2), true)
            ->raycastTarget = false;
    }
    RectTransform* card = Fill("Card", panel);
    // The card runs on below the panel by twice the theme's radius, more than its own corner
    // radius of one and a half times, so the rounded lower corners fall outside and the visible
    // bottom edge is straight.
    card->SetOffsetMin({0, -theme.cardRadius * 2});
    AddImage(card->gameObject(), theme.surface, Common::UiTheme::RoundedSprite(theme.cardRadius * 1.5f), true);

    // Family row.
    RectTransform* typeArea = Band("SwitchTypeManager", panel, TypeRowTop, TypeRowHeight, 150);
    auto* typeManager = typeArea->gameObject()->AddComponent<SwitchTypePaletteManager>();
    typeManager->isTablet = tablet;
    RectTransform* typeRow = Fill("Content", typeArea);
    auto* typeLayout = typeRow->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Widths are handed out by the layout from each button's LayoutElement, while heights stay as
    // the buttons set them.
    typeLayout->SetSpacing(14);
    typeLayout->SetChildAlignment(TextAnchor::MiddleCenter);
    typeLayout->SetChildForceExpandWidth(false);
    typeLayout->SetChildForceExpandHeight(false);
    typeLayout->SetChildControlHeight(false);
    typeLayout->SetChildControlWidth(true);
    typeManager->content = typeRow;
    typeManager->myColorsTypeButton =
        MakeTypeButton("MyColorsTypeButton", typeRow, PaletteType::MyColors, Term("Palette/Recent", "Recent"), tablet);
    typeManager->baseTypeButton =
        MakeTypeButton("BaseTypeButton", typeRow, PaletteType::Base, Term("Palette/Basic", "Basic"), tablet);
    typeManager->gradientTypeButton = MakeTypeButton("GradientTypeButton", typeRow, PaletteType::Gradient,
                                                     Term("Palette/Gradient", "Gradient"), tablet);
    typeManager->artTypeButton =
        MakeTypeButton("ArtTypeButton", typeRow, PaletteType::Art, Term("Palette/Art", "Art"), tablet);
    typeManager->textureTypeButton =
        MakeTypeButton("TextureTypeButton", typeRow, PaletteType::Tetxture, Term("Palette/Texture", "Texture"), tablet);
    // The Texture family has no pages: its button is not offered.
    typeManager->textureTypeButton->gameObject()->SetActive(false);
    palette->switchTypeManager = typeManager;

    // Subtype strips.
    RectTransform* subArea = Band("SwitchSubtypeManager", panel, SubtypeTop, SubtypeHeight);
    // Each strip is far narrower than its content, so this mask is what ends the cells at the
    // band's edges.
    subArea->gameObject()->AddComponent<RectMask2D>();
    auto* subManager = subArea->gameObject()->AddComponent<SwitchSubtypePaletteManager>();
    subManager->freeModePalette = palette;
    // One strip per family, each built from the data already in the palette.
    subManager->baseSwitcher = MakeSubtypeStrip("BaseSwitcher", subArea, PaletteType::Base, *palette, palette);
    subManager->gradientSwitcher =
        MakeSubtypeStrip("GradientSwitcher", subArea, PaletteType::Gradient, *palette, palette);
    subManager->artSwitcher = MakeSubtypeStrip("ArtSwitcher", subArea, PaletteType::Art, *palette, palette);
    subManager->textureSwitcher =
        MakeSubtypeStrip("TextureSwitcher", subArea, PaletteType::Tetxture, *palette, palette);
    UiImage* subBlocker = Transparent(Fill("SubtypesTouchBlocker", subArea)->gameObject());
    // The blocker is created after the strips and so lies above them. It starts by letting touches
    // pass; turned on, it would catch them before the cells do.
    subBlocker->raycastTarget = false;
    palette->subtypesTouchBlocker = subBlocker;
    palette->switchSubtypeManager = subManager;

    // Page strips.
    RectTransform* area = Band("PalettesArea", panel, PalettesTop, PalettesHeight);
    // Centred, so that the strips' local y 0 is the area itself.
    area->SetPivot({0.5f, 0.5f});
    // With the pivot in the middle, the position is that of the centre: 212 + 262 / 2 = 343 below
    // the panel's top.
    area->SetAnchoredPosition({0, -PalettesTop - PalettesHeight * 0.5f});
    // Cuts off the strips parked at the hidden height as well as the pages to the left and right
    // of the current one.
    area->gameObject()->AddComponent<RectMask2D>();
    palette->paletteRawParent = area;
    // The user's own colours and the Texture family get strips that end at their last page; the
    // three shipped families in between go round.
    palette->FamilyOf(PaletteType::MyColors)->strip = MakePageStrip("MyColorsPalettesScrollSnap", area, false);
    palette->FamilyOf(PaletteType::Base)->strip = MakePageStrip("BasePalettesScrollSnap", area, true);
    palette->FamilyOf(PaletteType::Gradient)->strip = MakePageStrip("GradientPalettesScrollSnap", area, true);
    palette->FamilyOf(PaletteType::Art)->strip = MakePageStrip("ArtPalettesScrollSnap", area, true);
    palette->FamilyOf(PaletteType::Tetxture)->strip = MakePageStrip("TexturePalettesScrollSnap", area, false);
    UiImage* pagesBlocker = Transparent(Fill("PalettesTouchBlocker", area)->gameObject());
    // Works as the blocker over the cells does, here for the swatches and their scrolling.
    pagesBlocker->raycastTarget = false;
    palette->palettesTouchBlocker = pagesBlocker;

    // Templates stay asleep; the palette copies them.
    GameObject* templates = MakeUi("Templates", panel);
    // Switched off before the templates are added, so nothing in them wakes or is drawn here.
    templates->SetActive(false);
    palette->colorTemplate = MakeColorTemplate(templates->transform());
    palette->freeModePaletteRawTemplate = MakePageTemplate(templates->transform());

    Ref<FreeModePalette> ref(palette);
    // Ties a button to its family. The type is captured by value, so each handler keeps its own,
    // and the palette is held through a Ref that is checked at the tap. A missing button is
    // skipped.
    auto bind = [ref](TypePaletteButton* b, PaletteType type) {
        if (Button* button = b ? b->button.get() : nullptr)
            button->onClick.Subscribe([ref, type] {
                if (FreeModePalette* p = ref.get()) p->SwitchToPalette(type);
            });
    };
    bind(typeManager->myColorsTypeButton.get(), PaletteType::MyColors);
    bind(typeManager->baseTypeButton.get(), PaletteType::Base);
    bind(typeManager->gradientTypeButton.get(), PaletteType::Gradient);
    bind(typeManager->artTypeButton.get(), PaletteType::Art);
    bind(typeManager->textureTypeButton.get(), PaletteType::Tetxture);

    // The free mode manager learns of the palette before the panel wakes, so code that runs on
    // waking can already go through either one to reach the other.
    if (freeMode) freeMode->palette = palette;
    // Must stay the last step before the return: anything set after it would come too late for
    // components that read their references on waking.
    panelGo->SetActive(true);
    return palette;
}

}  // namespace Tintora::Scenes

/*
 * Builds the whole menu screen in code: app object if missing, sizes, canvas, header, gallery
 * list, templates and managers. Small helpers create and paint single nodes; MakeCellTemplate and
 * MakePageTemplate combine them into inactive templates that the recycling adapters refer to, the
 * page's grid pointing at the cell and the page list pointing at the page. BuildMenuScene then
 * hands the canvas, header, list and templates to the other builders, which add promo, settings,
 * tabs, community and profile. Order matters: sizes are complete before any node reads them, and
 * sibling order decides what is drawn on top.
 */
#include "app/scenes/MenuScene.hpp"

#include "app/scenes/MenuCommunityBuilder.hpp"
#include "app/scenes/MenuProfileBuilder.hpp"
#include "app/scenes/MenuPromoBuilder.hpp"
#include "app/scenes/MenuSettingsBuilder.hpp"
#include "app/scenes/MenuTabsBuilder.hpp"
#include "app/scenes/StartScene.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/common/JapanLocalization.hpp"
#include "app/common/SimpleNotchMover.hpp"
#include "app/common/UiTheme.hpp"
#include "app/core/Configs/ConfigLoader.hpp"
#include "app/core/Configs/MenuSizesConfig.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoryGridAdapter.hpp"
#include "app/menu/CategoriesManager.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/MenuCanvasScaler.hpp"
#include "app/menu/MenuManager.hpp"
#include "app/menu/MenuUiManager.hpp"
#include "app/menu/dialogs/MenuDialogsManager.hpp"
#include "app/menu/RemoteImageBehaviour.hpp"
#include "app/common/BalancedText.hpp"
#include "app/common/CellColumnsAlign.hpp"
#include "app/common/RectOffsetUtility.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Scenes {

namespace {

using namespace Engine;
using namespace Engine::UI;
using Common::UiTheme;

// The menu is laid out on a tall phone of this many units; a phone matches its width, a tablet
// its height.
constexpr float kReferenceWidth = 1242.0f;
constexpr float kReferenceHeight = 2688.0f;
// The theme's sizes are given for a 540-unit-wide screen.
constexpr float kThemeScale = kReferenceWidth / 540.0f;
// Sets both the header's height and the list's top edge. BuildMenuPromo reads the height back from
// the header's offset.
constexpr float kHeaderHeight = 230.0f;
// Strip at the top of each page for its title; the grid below starts at the same value.
constexpr float kPageTitleHeight = 150.0f;
// White border between a cell's edge and its preview. The mask and the corner frame must share it,
// or the frame would not cover the preview's corners.
constexpr float kCellInset = 14.0f;

// The cast is unchecked, so the object must have been created with a RectTransform, as Node and
// the canvas do.
RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

RectTransform* Node(const std::string& name, Transform* parent) {
    return Rt(GameObject::CreateWith<RectTransform>(name, parent));
}

// Anchored at one point of the parent, placed by its pivot.
RectTransform* Place(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 pos,
                     Vector2 size) {
    // Both anchors are the same point, so the size delta is the node's actual size and does not
    // follow the parent.
    RectTransform* rt = Node(name, parent);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// Follows the parent's size. A positive inset shrinks the node on each side, a negative one lets
// it stick out: -18 makes a shadow 36 units wider and higher than its parent.
RectTransform* Stretch(const std::string& name, Transform* parent, float inset = 0.0f) {
    RectTransform* rt = Node(name, parent);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({inset, inset});
    rt->SetOffsetMax({-inset, -inset});
    return rt;
}

// Touches are off by default, so decoration never blocks a button beneath it; pass true for
// backgrounds that must catch taps or drags.
UI::Image* Paint(RectTransform* rt, Color color, bool raycast = false) {
    auto* img = rt->gameObject()->AddComponent<UI::Image>();
    img->SetColor(color);
    img->raycastTarget = raycast;
    return img;
}

// Slicing keeps the corners at their radius while the middle stretches, so one sprite serves nodes
// of different sizes.
UI::Image* Rounded(RectTransform* rt, Color color, float radius, float softness = 1.0f, bool raycast = false) {
    UI::Image* img = Paint(rt, color, raycast);
    img->SetSprite(UiTheme::RoundedSprite(radius, softness));
    img->SetType(UI::Image::Type::Sliced);
    return img;
}

// The file name is relative to the menu's asset folder. The aspect ratio is kept, so a picture
// that is not square fits inside its box undistorted.
UI::Image* Icon(RectTransform* rt, const std::string& file, Color tint = Color::white()) {
    UI::Image* img = Paint(rt, tint);
    img->SetSpriteFile(Utils::Pathes::AssetsFolder() + "/ui/menu/" + file);
    img->SetPreserveAspect(true);
    return img;
}

// Font sizes are whole numbers, while scaled theme sizes often are not: 82.8 is rounded to 83
// rather than cut to 82.
Text* Label(RectTransform* rt, const std::string& text, float size, Color color, TextAnchor align) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(static_cast<int>(std::lround(size)));
    t->SetColor(color);
    t->SetAlignment(align);
    t->raycastTarget = false;
    return t;
}

// Looked up once, while the menu is built; the English fallback stands in when the term is not in
// the tables.
std::string Term(const char* term, const char* fallback) {
    return Localization::HasTerm(term) ? Localization::GetTranslation(term) : std::string(fallback);
}

// A pill-shaped button with an icon and a caption, hidden until its page asks for it.
Button* PillButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, const std::string& icon,
                   const std::string& caption, const UiTheme& theme) {
    // The other measures derive from the height. With h = 100 the pill is 460 wide, the icon spans
    // 35 to 97 and the caption 110 to 425.
    const float h = theme.buttonHeight * kThemeScale;
    const float w = h * 4.6f;
    RectTransform* rt = Place(name, parent, anchor, {0.5f, 0.5f}, pos, {w, h});
    // The shadow sticks out by 18, so its radius grows by 18 too and its curve stays parallel to
    // the pill's.
    Rounded(Stretch("Shadow", rt, -18.0f), theme.shadow, h * 0.5f + 18.0f, 24.0f);
    UI::Image* back = Rounded(Stretch("Background", rt), theme.accent, h * 0.5f, 1.0f, true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic = back;
    // The button's tint replaces the graphic's colour, so the tints carry the accent.
    button->colors.normalColor = theme.accent;
    button->colors.highlightedColor = theme.accent;
    // Darkens the accent by 15 percent but keeps its alpha.
    button->colors.pressedColor =
        Color(theme.accent.r * 0.85f, theme.accent.g * 0.85f, theme.accent.b * 0.85f, theme.accent.a);
    Icon(Place("Icon", rt, {0, 0.5f}, {0, 0.5f}, {h * 0.35f, 0}, {h * 0.62f, h * 0.62f}), icon);
    RectTransform* text = Node("Text", rt);
    text->SetAnchors({0, 0}, {1, 1});
    text->SetOffsetMin({h * 1.1f, 0});
    text->SetOffsetMax({-h * 0.35f, 0});
    Label(text, caption, theme.buttonTextSize * kThemeScale, theme.onAccent, TextAnchor::MiddleCenter);
    auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
    // Hidden in two ways: to show the pill, its object must be activated and its group's alpha
    // raised as well.
    group->alpha = 0.0f;
    rt->gameObject()->SetActive(false);
    return button;
}

GameObject* EmptyState(const std::string& name, Transform* parent, const std::string& art, const std::string& text,
                       const UiTheme& theme) {
    // Centred a little above the middle, at 58 percent of the height. Inside the 900-unit box the
    // art covers 340 to 900 and the caption 40 to 300, which leaves 40 between them.
    RectTransform* rt = Place(name, parent, {0.5f, 0.58f}, {0.5f, 0.5f}, {0, 0}, {900, 900});
    Icon(Place("Art", rt, {0.5f, 1}, {0.5f, 1}, {0, 0}, {560, 560}), art);
    RectTransform* caption = Place("Text", rt, {0.5f, 0}, {0.5f, 0}, {0, 40}, {900, 260});
    Text* t = Label(caption, text, theme.titleSize * kThemeScale, theme.textMuted, TextAnchor::UpperCenter);
    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    caption->gameObject()->AddComponent<Common::BalancedText>();
    // Off from the start, so a page does not look empty before its grid has been filled.
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

// One gallery cell: a white card, the preview with its loading overlay, and the marks.
GameObject* MakeCellTemplate(Transform* parent, const UiTheme& theme, const std::shared_ptr<Texture2D>& errorTexture) {
    // The cell's children are anchored to its edges and corners, so 510 is only a starting size
    // and the marks keep their places at another one.
    const float radius = theme.cardRadius * kThemeScale * 0.75f;
    RectTransform* cell = Place("ImageCell", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {510, 510});
    RectTransform* shadow = Stretch("Shadow", cell, -16.0f);
    // Shifts the shadow 10 units down without changing its size, as if lit from above.
    shadow->SetAnchoredPosition({0, -10});
    Rounded(shadow, theme.shadow, radius + 16.0f, 30.0f);
    Rounded(Stretch("Card", cell), theme.surface, radius);

    // RectMask2D clips to a plain rectangle, so the preview keeps square corners here; the Corners
    // frame further down rounds them off.
    RectTransform* mask = Stretch("Mask", cell, kCellInset);
    mask->gameObject()->AddComponent<RectMask2D>();
    RectTransform* preview = Stretch("Preview", mask);
    auto* raw = preview->gameObject()->AddComponent<RawImage>();
    auto* button = preview->gameObject()->AddComponent<Button>();
    button->targetGraphic = raw;
    button->colors.pressedColor = Color(0.86f, 0.86f, 0.86f);
    button->colors.highlightedColor = Color::white();
    // Drawn over the preview and a touch target, so while it is shown it takes the taps instead of
    // the preview's button.
    UI::Image* overlay = Paint(Stretch("OverlayImage", mask), theme.surface, true);
    RectTransform* circle = Place("LoadingCircle", mask, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {110, 110});
    Icon(circle, "loading.png");
    circle->gameObject()->SetActive(false);
    // Sits on the preview itself and gets the pieces it works with. The error texture is loaded
    // once for the template and shared.
    auto* loader = preview->gameObject()->AddComponent<Menu::RemoteImageBehaviour>();
    loader->rawImage = raw;
    loader->overlayImage = overlay;
    loader->loadingCircle = circle->gameObject();
    loader->errorTexture = errorTexture;

    // A frame in the card's own colour over the preview hides its square corners. Its radius is
    // the card's less the inset, so the inner and outer curves run parallel. It must come after
    // the mask and before the marks, or it would be covered by the one or cover the others.
    auto* corners = Paint(Stretch("Corners", cell, kCellInset), theme.surface);
    corners->SetSprite(UiTheme::CornerFrameSprite(radius - kCellInset));
    corners->SetType(UI::Image::Type::Sliced);

    const float badge = 92.0f;
    // Each mark from here on starts switched off, and each is pinned to a corner of the cell: this
    // one top right, 26 units in.
    Icon(Place("AdIcon", cell, {1, 1}, {1, 1}, {-26, -26}, {badge, badge}), "ad_icon.png")
        ->gameObject()
        ->SetActive(false);

    RectTransform* isNew = Place("NewIcon", cell, {0, 1}, {0, 1}, {26, -30}, {150, 64});
    Rounded(isNew, theme.accent, 32.0f);
    Label(Stretch("Text", isNew), Term("Menu/New", "NEW"), 36.0f, theme.onAccent, TextAnchor::MiddleCenter);
    isNew->gameObject()->SetActive(false);

    // Shares the top left corner with NewIcon and comes later, so it would be drawn over it if
    // both were on.
    Icon(Place("YourArtIcon", cell, {0, 1}, {0, 1}, {26, -26}, {badge, badge}), "your_art.png")
        ->gameObject()
        ->SetActive(false);
    Icon(Place("Published", cell, {0, 0}, {0, 0}, {26, 26}, {badge, badge}), "published.png")
        ->gameObject()
        ->SetActive(false);

    // The heart spans 16 to 60 and the count 68 to 138 inside the 150-unit pill; 36 is half its
    // height.
    RectTransform* likes = Place("Likes", cell, {1, 0}, {1, 0}, {-26, 30}, {150, 72});
    Rounded(likes, Color(1, 1, 1, 0.94f), 36.0f);
    Icon(Place("Heart", likes, {0, 0.5f}, {0, 0.5f}, {16, 0}, {44, 44}), "heart.png");
    Label(Place("Count Text", likes, {0, 0.5f}, {0, 0.5f}, {68, 0}, {70, 60}), "0", 38.0f, theme.text,
          TextAnchor::MiddleLeft);
    likes->gameObject()->SetActive(false);

    // Placed by its centre, so the dot straddles the upper right corner of the likes pill, whose
    // top is at 30 + 72 = 102. It is a sibling of the pill and is switched separately.
    RectTransform* pointer = Place("NewLikesPointer", cell, {1, 0}, {0.5f, 0.5f}, {-30, 100}, {34, 34});
    Rounded(pointer, Color(1.0f, 0.353f, 0.431f), 17.0f);
    pointer->gameObject()->SetActive(false);

    cell->gameObject()->SetActive(false);
    return cell->gameObject();
}

// The header and the page titles start where the grid's cards do, however wide the window.
void AlignWithCells(RectTransform* rt, const Configs::MenuSizesConfig& sizes, float extraLeft) {
    // Takes the same cell size, spacing and side padding as the page's grid. The spacing is
    // written out here and in MakePageTemplate, so a change to one needs the other, or titles
    // drift from the cards.
    auto* align = rt->gameObject()->AddComponent<Common::CellColumnsAlign>();
    align->cellSize = static_cast<float>(sizes.itemsGridCellSize());
    align->cellSpacing = sizes._isTablet ? 56.0f : 60.0f;
    align->sidePadding = static_cast<float>(sizes.itemsGridSidePadding());
    align->maxCellsPerRow = Menu::MenuApp::IsTablet() ? 3 : 2;
    // Distance from the first card's left edge: 0 for the logo and page titles, 142 for the app's
    // name, which is the 118-unit logo and a gap of 24.
    align->extraLeft = extraLeft;
}

// One gallery page: its title and its picture grid with the buttons and empty states over it.
GameObject* MakePageTemplate(Transform* parent, GameObject* cellTemplate, const Configs::MenuSizesConfig& sizes,
                             const UiTheme& theme) {
    RectTransform* page = Stretch("CategoryPage", parent);
    RectTransform* title = Node("Title", page);
    title->SetAnchors({0, 1}, {1, 1});
    title->SetPivot({0.5f, 1});
    // The lower offset of -150 from the top anchor gives the title its height; the side padding is
    // the position before CellColumnsAlign adjusts it.
    title->SetOffsetMin({static_cast<float>(sizes.itemsGridSidePadding()), -kPageTitleHeight});
    title->SetOffsetMax({-static_cast<float>(sizes.itemsGridSidePadding()), 0});
    Label(title, "", theme.titleSize * kThemeScale * 1.25f, theme.text, TextAnchor::MiddleLeft);
    AlignWithCells(title, sizes, 0.0f);

    RectTransform* gridRt = Node("CategoryGrid", page);
    gridRt->SetAnchors({0, 0}, {1, 1});
    gridRt->SetOffsetMin({0, 0});
    // Leaves the title strip free; the grid fills the rest of the page.
    gridRt->SetOffsetMax({0, -kPageTitleHeight});
    RectTransform* viewport = Stretch("Viewport", gridRt);
    viewport->gameObject()->AddComponent<RectMask2D>();
    Paint(viewport, Color(1, 1, 1, 0), true);  // catches drags between the cells

    auto* grid = gridRt->gameObject()->AddComponent<Menu::CategoryGridAdapter>();
    grid->parameters.viewport = viewport;
    // Only the pointer is stored, so the cell template has to be built before the page and must
    // outlive the grids that use it.
    grid->parameters.itemTemplate = cellTemplate;
    const auto cell = static_cast<float>(sizes.itemsGridCellSize());
    const auto side = static_cast<float>(sizes.itemsGridSidePadding());
    // Cells are square, with the side taken from the loaded sizes.
    grid->parameters.cellSize = {cell, cell};
    grid->parameters.cellSpacing = sizes._isTablet ? 56.0f : 60.0f;
    grid->parameters.spacing = sizes._isTablet ? 56.0f : 60.0f;
    grid->parameters.contentPadding = {side, side, 24, 80};
    grid->parameters.recycleBinCapacity = 2;

    // Two different empty states, both off; the adapter holds them and so can choose which to
    // show.
    grid->noPicturesIcon =
        EmptyState("NoPicturesIcon", gridRt, "empty_community.png",
                   Term("Menu/EmptyCommunity", "Pictures coloured by other people will appear here."), theme);
    grid->noPicturesMyArt = EmptyState("NoPicturesMyArt", gridRt, "empty_gallery.png",
                                       Term("Menu/EmptyMyArt", "Pictures you colour will appear here."), theme);

    // Centred 90 units below the grid's top edge, over the first cards. The loading circle below
    // covers 30 to 140 at the same spot.
    PillButton("RefreshButton", gridRt, {0.5f, 1}, {0, -90}, "refresh.png", Term("Menu/NewPictures", "New pictures"),
               theme);
    // Sits at 30 percent of the height, under the art of an empty state centred at 58 percent.
    PillButton("DownloadButton", gridRt, {0.5f, 0.3f}, {0, 0}, "download.png", Term("Menu/TryAgain", "Try again"),
               theme);
    RectTransform* refreshing = Place("RefreshingCommunityIcon", gridRt, {0.5f, 1}, {0.5f, 1}, {0, -30}, {110, 110});
    Icon(refreshing, "loading.png");
    // Unlike the pills this node stays active and is hidden by its alpha alone.
    refreshing->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f;

    page->gameObject()->SetActive(false);
    return page->gameObject();
}

}  // namespace

void BuildMenuScene(Engine::Scene& scene) {
    (void)scene;
    // Played on its own the scene brings its own app object, which then reads the catalogue.
    if (!Menu::MenuApp::Config()) BuildAppObject(false);
    const UiTheme& theme = UiTheme::Get();
    // The file is read first, then the config and the tablet state are set on top of it. All three
    // come before the first size is read, since cell size, padding and spacing are taken from here
    // throughout.
    Configs::MenuSizesConfig sizes;
    Configs::ConfigLoader::Load("menu_sizes.json", sizes);
    sizes.gameConfig = Menu::MenuApp::Config();
    sizes.SetTabletState(Menu::MenuApp::IsTablet());

    // Input needs one event system; an existing one is kept. A new one is created outside the Menu
    // root.
    if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    GameObject* root = GameObject::Create("Menu");
    root->AddComponent<Menu::MenuManager>();
    auto* dialogs =
        GameObject::Create("MenuDialogsManager", root->transform())->AddComponent<Menu::MenuDialogsManager>();

    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("MenuCanvas", root->transform());
    auto* canvas = canvasGo->AddComponent<UI::Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
    // Starts by matching the width; MenuCanvasScaler on the same object carries the other match
    // value, 1, which stands for the height.
    scaler->matchWidthOrHeight = 0.0f;
    canvasGo->AddComponent<Menu::MenuCanvasScaler>()->whMatch = 1.0f;
    canvasGo->AddComponent<Menu::MenuUiManager>();
    Transform* ui = canvasGo->transform();

    // First child of the canvas, so everything else is drawn over it.
    Paint(Stretch("Background", ui), theme.background);

    // The app's name over the gallery; it moves below a notch.
    RectTransform* header = Node("Header", ui);
    header->SetAnchors({0, 1}, {1, 1});
    header->SetPivot({0.5f, 1});
    // Hangs from the top edge: the upper offset is 0 and the lower -230. BuildMenuPromo negates
    // this lower offset to find where its block begins.
    header->SetOffsetMin({0, -kHeaderHeight});
    header->SetOffsetMax({0, 0});
    const auto side = static_cast<float>(sizes.itemsGridSidePadding());
    RectTransform* logo = Place("Logo", header, {0, 0.5f}, {0, 0.5f}, {side, -20}, {118, 118});
    Icon(logo, "logo.png");
    AlignWithCells(logo, sizes, 0.0f);
    RectTransform* brand = Node("Title", header);
    brand->SetAnchors({0, 0}, {1, 1});
    brand->SetOffsetMin({side + 142, 0});
    // Taking 40 off the top moves the text's middle 20 units down, level with the logo, which is
    // placed at -20.
    brand->SetOffsetMax({-side, -40});
    AlignWithCells(brand, sizes, 142.0f);
    Label(brand, "Tintora", theme.titleSize * kThemeScale * 1.6f, theme.accent, TextAnchor::MiddleLeft);
    auto* notch = header->gameObject()->AddComponent<Menu::SimpleNotchMover>();
    notch->canvas = canvas;

    // No GalleryManager here: the back key closes that panel, and the page list is the menu itself.
    RectTransform* gallery = Stretch("GalleryPanel", ui);

    RectTransform* list = Node("CategoriesManager", gallery);
    list->SetAnchors({0, 0}, {1, 1});
    list->SetOffsetMin({0, 0});
    list->SetOffsetMax({0, -kHeaderHeight});
    // Clips the pages to the list's area, so they do not slide over the header or the promo block.
    list->gameObject()->AddComponent<RectMask2D>();
    Paint(list, Color(1, 1, 1, 0), true);

    RectTransform* templates = Stretch("Templates", ui);
    auto errorTexture = Texture2D::LoadFromFile(Utils::Pathes::AssetsFolder() + "/ui/menu/preview_error.png");
    // The cell comes first because the page's grid refers to it. Both are parented to Templates,
    // which is switched off afterwards so that nothing in it is drawn; the promo pages join it
    // later.
    GameObject* cellTemplate = MakeCellTemplate(templates, theme, errorTexture);
    GameObject* pageTemplate = MakePageTemplate(templates, cellTemplate, sizes, theme);
    templates->gameObject()->SetActive(false);

    auto* pages = list->gameObject()->AddComponent<Menu::CategoriesGridAdapter>();
    pages->parameters.orientation = RecyclerParams::Orientation::Horizontal;
    pages->parameters.itemTemplate = pageTemplate;
    pages->parameters.defaultItemSize = 0.0f;
    pages->parameters.recycleBinCapacity = 1;
    // The adapter may have no scroll rect, in which case there is no rate to set.
    if (ScrollRect* scroll = pages->scrollRect()) scroll->decelerationRate = 0.02f;
    // Where the list stops short of the screen's bottom (a home bar, a banner) its cards fade
    // out rather than end in a hard cut.
    // Over the list, at the edge it stops at: above the bottom inset and the banner, as it is.
    RectTransform* fade = Node("BottomFade", gallery);
    fade->SetAnchors({0, 0}, {1, 0});
    fade->SetPivot({0.5f, 0});
    fade->SetSizeDelta({0, 90});
    fade->SetAnchoredPosition({0, 0});
    // Comes after the list in the same panel, so it draws over the cards, and takes no touches, so
    // those beneath it can still be tapped.
    UI::Image* fadeImage = Paint(fade, theme.background);
    fadeImage->SetSprite(UiTheme::FadeSprite());
    auto* fadeOffset = fade->gameObject()->AddComponent<Utils::RectOffsetUtility>();
    fadeOffset->type = Utils::OffsetType::Move;
    fadeOffset->bottomSafeArea = true;
    fadeOffset->bannerAd = true;
    fadeOffset->canvas = canvas;
    fadeOffset->gameConfig = Menu::MenuApp::Config();

    // Lives on the same object as the page adapter and is given it directly.
    auto* manager = list->gameObject()->AddComponent<Menu::CategoriesManager>();
    manager->canvas = canvas;
    manager->categoriesGridAdapter = pages;

    // Needs the header's and list's offsets set above, and lowers the list's top from -230 to -560
    // to make room.
    BuildMenuPromo(Rt(canvasGo), header, list, templates, canvas);
    BuildMenuSettings(ui, header, kThemeScale);
    BuildMenuTabs(root);
    BuildMenuCommunity(root->transform(), dialogs);
    BuildMenuProfile(ui, header, kThemeScale, dialogs);

    // Runs last, when the builders above have added their nodes; called earlier, it would not see
    // texts that are created later.
    JapanLocalization::AttachToAll(root);
}

}  // namespace Tintora::Scenes

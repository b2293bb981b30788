/*
 * Puts a bar with three tabs between the menu's header and its page list, and draws the pill
 * sprites the tabs use. BuildMenuTabs finds the existing menu objects by name, takes the bar's
 * height from the top of the list, then builds the tabs, the likes dot and the page indicator. Tab
 * clicks go to a TabsManager, which holds the page adapter, while a ScrollRectLinker joins the tab
 * strip to the same adapter. The canvas and the page list must exist before the call. It is meant
 * for one call per menu, since each call adds a bar and lowers the list again.
 */
#include "app/scenes/MenuTabsBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/common/SimpleNotchMover.hpp"
#include "app/common/UiTheme.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/MenuManager.hpp"
#include "app/menu/dialogs/DialogText.hpp"
#include "app/menu/Tabs/ProfileTab.hpp"
#include "app/menu/Tabs/ScrollRectLinker.hpp"
#include "app/menu/Tabs/TabsManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Scenes {

namespace {

using namespace Engine;
using namespace Engine::UI;
using Common::UiTheme;

// The page list loses exactly this much height to the bar.
constexpr float kBarHeight = 176.0f;
constexpr float kTabWidth = 384.0f;
constexpr float kTabHeight = 112.0f;
constexpr float kTabSpacing = 16.0f;
constexpr float kStripPadding = 28.0f;
constexpr float kTitleSize = 44.0f;
constexpr float kIndicatorHeight = 8.0f;
constexpr float kIndicatorWidth = 260.0f;
const Color kNewLikesColor{1.0f, 0.353f, 0.431f, 1.0f};

// The cast is unchecked, so pass only objects created with a RectTransform, as the helpers here
// do.
RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// Both anchors are the same point, so `size` is the real size and `pos` is where the pivot lies
// relative to that point.
RectTransform* Place(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 pos,
                     Vector2 size) {
    RectTransform* rt = Rt(GameObject::CreateWith<RectTransform>(name, parent));
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// Fills the parent; a positive inset pulls all four sides inwards, which is why the upper offset
// is negated.
RectTransform* Stretch(const std::string& name, Transform* parent, float inset = 0.0f) {
    RectTransform* rt = Rt(GameObject::CreateWith<RectTransform>(name, parent));
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({inset, inset});
    rt->SetOffsetMax({-inset, -inset});
    return rt;
}

// The fallback is used when the loaded translations lack the term, so that a tab shows a readable
// word.
std::string Term(const char* term, const char* fallback) {
    return Localization::HasTerm(term) ? Localization::GetTranslation(term) : std::string(fallback);
}

}  // namespace

// Draws a rounded square just large enough to be sliced: the corners keep their shape while the
// middle stretches to the tab's width. The colour is baked in, so a tab changes state by swapping
// sprites. Returns nullptr when the texture cannot be created.
std::shared_ptr<Sprite> TabPillSprite(float radius, Color color) {
    // The corner is rounded up to whole pixels, and two more are left between the corners to
    // stretch. A radius of 56 gives a 114 pixel square; 55.5 gives the same square with a slightly
    // tighter curve.
    const int corner = static_cast<int>(std::ceil(radius));
    const int size = corner * 2 + 2;
    Engine::Image image;
    image.width = size;
    image.height = size;
    image.channels = 4;
    image.pixels.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    // Clamping comes before the conversion, so a component above 1 becomes 255 instead of wrapping
    // round in the byte.
    const auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const float lo = radius, hi = static_cast<float>(size) - radius;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // The distance is measured from the inner square between lo and hi and is zero inside
            // it, so one formula serves corners, edges and middle.
            const float dx = std::max({lo - px, px - hi, 0.0f});
            const float dy = std::max({lo - py, py - hi, 0.0f});
            // Alpha falls from 1 to 0 over the last pixel of the radius, which smooths the rim.
            // With radius 56, the middle of the top row is 55.5 away and gets 0.5, the row below
            // gets 1, and the corner pixel, about 78.5 away, gets 0.
            const float a = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) * color.a;
            uint8_t* p =
                &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            // Transparent pixels carry the full colour too, so bilinear filtering does not blend a
            // dark fringe into the rim.
            p[0] = channel(color.r);
            p[1] = channel(color.g);
            p[2] = channel(color.b);
            p[3] = channel(a);
        }
    }
    auto texture = Texture2D::FromImage(image);
    if (!texture) return nullptr;
    texture->SetName("tab pill");
    texture->SetFilterMode(FilterMode::Bilinear);
    // The slice borders equal the rounded-up corner, so no part of the curve falls into the
    // stretched middle.
    const auto border = static_cast<float>(corner);
    return Sprite::Create(texture, Rect{0, 0, static_cast<float>(size), static_cast<float>(size)}, {0.5f, 0.5f}, 100.0f,
                          {border, border, border, border});
}

namespace {

// Filled once in BuildMenuTabs and passed to each MakeTab call, so the three tabs share their
// sprites instead of drawing new textures.
struct TabLook {
    std::shared_ptr<Sprite> active, inactive, shadow;
    Color activeText, inactiveText;
};

// Builds one tab in its unlit look and returns it with its button, sprites, colours and title set.
// Lighting the current tab is left to the TabsManager. An empty `icon` means a title alone.
Menu::ProfileTab* MakeTab(const std::string& name, Transform* strip, int index, const char* term, const char* fallback,
                          const std::string& icon, const TabLook& look) {
    // The tabs start at 28, 428 and 828 for indices 0 to 2; the last ends at 1212, one padding
    // short of the strip's 1240.
    const float x = kStripPadding + static_cast<float>(index) * (kTabWidth + kTabSpacing);
    // The shadow is a sibling drawn before the tab: a child would be drawn over it.
    RectTransform* shadow =
        Place(name + "Shadow", strip, {0, 0.5f}, {0, 0.5f}, {x - 10, -4}, {kTabWidth + 20, kTabHeight + 20});
    auto* shade = shadow->gameObject()->AddComponent<UI::Image>();
    shade->SetSprite(look.shadow);
    shade->SetType(UI::Image::Type::Sliced);
    // A copy, so that dimming it leaves the theme's own shadow colour as it was.
    Color shadowColor = UiTheme::Get().shadow;
    shadowColor.a *= 0.45f;
    shade->SetColor(shadowColor);
    shade->raycastTarget = false;
    RectTransform* rt = Place(name, strip, {0, 0.5f}, {0, 0.5f}, {x, 0}, {kTabWidth, kTabHeight});

    auto* background = rt->gameObject()->AddComponent<UI::Image>();
    background->SetSprite(look.inactive);
    background->SetType(UI::Image::Type::Sliced);
    background->raycastTarget = true;
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic = background;
    // The tint is multiplied into the pill: pressing darkens it slightly, and white leaves it
    // unchanged.
    button->colors.pressedColor = Color(0.88f, 0.88f, 0.88f);
    button->colors.highlightedColor = Color::white();

    auto* tab = rt->gameObject()->AddComponent<Menu::ProfileTab>();
    tab->button = button;
    tab->activeSprite = look.active;
    tab->inactiveSprite = look.inactive;
    tab->activeColor = look.activeText;
    tab->inactiveColor = look.inactiveText;

    // The icon is 44 * 1.2 = 52.8 wide and ends at 34 + 52.8 = 86.8. The title then starts at 24 +
    // 66.8 = 90.8, just clear of it; without an icon it starts at 24.
    const float iconSize = kTitleSize * 1.2f;
    const float iconRoom = icon.empty() ? 0.0f : iconSize + 14.0f;
    if (!icon.empty()) {
        RectTransform* iconRt = Place("CommunityIcon", rt, {0, 0.5f}, {0, 0.5f}, {34, 0}, {iconSize, iconSize});
        auto* img = iconRt->gameObject()->AddComponent<UI::Image>();
        img->SetSpriteFile(Utils::Pathes::AssetsFolder() + "/ui/menu/" + icon);
        img->SetPreserveAspect(true);
        img->raycastTarget = false;
        img->SetColor(look.inactiveText);
        tab->communityIcon = img;
    }
    RectTransform* titleRt = Stretch("Title", rt);
    titleRt->SetOffsetMin({24 + iconRoom, 0});
    titleRt->SetOffsetMax({-24, 0});
    auto* title = titleRt->gameObject()->AddComponent<Text>();
    title->SetText(Term(term, fallback));
    title->SetFontSize(static_cast<int>(kTitleSize));
    // Long translations shrink to fit the room left, down to size 24, and short ones stay at 44.
    title->SetResizeTextForBestFit(true);
    title->SetResizeTextMinSize(24);
    title->SetResizeTextMaxSize(static_cast<int>(kTitleSize));
    title->SetAlignment(TextAnchor::MiddleCenter);
    title->SetColor(look.inactiveText);
    title->raycastTarget = false;
    // The language's own font, and the caption again when the language changes.
    auto* language = titleRt->gameObject()->AddComponent<Menu::DialogText>();
    // A missing term is not passed on, since the caption is then the fallback word and there is
    // nothing to look up. Apply has to come after this, so that it works with the term.
    if (Localization::HasTerm(term)) language->term = term;
    language->Apply();
    tab->title = title;
    return tab;
}

}  // namespace

// Each lookup yields null when an earlier one failed, a null menuRoot included, so the single
// check below covers the whole chain. The canvas is not part of that check and may be null when
// the notch mover gets it.
void BuildMenuTabs(GameObject* menuRoot) {
    Transform* canvasTf = menuRoot ? menuRoot->transform()->Find("MenuCanvas") : nullptr;
    auto* header = canvasTf ? dynamic_cast<RectTransform*>(canvasTf->Find("Header")) : nullptr;
    auto* gallery = canvasTf ? dynamic_cast<RectTransform*>(canvasTf->Find("GalleryPanel")) : nullptr;
    auto* list = gallery ? dynamic_cast<RectTransform*>(gallery->Find("CategoriesManager")) : nullptr;
    auto* pages = list ? list->gameObject()->GetComponent<Menu::CategoriesGridAdapter>() : nullptr;
    auto* canvas = canvasTf ? canvasTf->gameObject()->GetComponent<UI::Canvas>() : nullptr;
    if (!header || !list || !pages) {
        LogError("The menu has no header or page list; it gets no tabs bar.");
        return;
    }
    const UiTheme& theme = UiTheme::Get();
    // The pages' top edge, from the canvas top: under the header, and under the promo block
    // when the menu has one.
    const float top = list->offsetMax().y;

    // The bar sits under the header and the pages start under it.
    RectTransform* bar = Rt(GameObject::CreateWith<RectTransform>("TabsBar", gallery));
    // Heights count downwards from the gallery's top edge: with `top` at -300 the bar covers -300
    // to -476 and the list then begins at -476. This relies on the list's upper anchor being at
    // that edge too.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetOffsetMin({0, top - kBarHeight});
    bar->SetOffsetMax({0, top});
    auto* notch = bar->gameObject()->AddComponent<Menu::SimpleNotchMover>();
    notch->canvas = canvas;
    Vector2 listTop = list->offsetMax();
    listTop.y = top - kBarHeight;
    list->SetOffsetMax(listTop);

    // The three tabs fit a phone's width, so a lit tab is never scrolled out of view; a strip
    // wider than its screen scrolls, following the pages.
    RectTransform* stripRt = Stretch("TabsStrip", bar);
    // Leaves the bar's lowest 18 units to the page indicator, which takes 6 to 14. The strip is
    // 158 high, so the centred tabs have 23 free above and below.
    stripRt->SetOffsetMin({0, kIndicatorHeight + 10});
    stripRt->gameObject()->AddComponent<RectMask2D>();
    // Invisible, but it takes raycasts, so a drag that begins in a gap between tabs still reaches
    // the strip.
    auto* catcher = stripRt->gameObject()->AddComponent<UI::Image>();
    catcher->SetColor(Color(1, 1, 1, 0));
    catcher->raycastTarget = true;
    // 28 * 2 + 384 * 3 + 16 * 2 = 1240. The 3 and the 2 stand for three tabs and their gaps and
    // must follow a change in the number of MakeTab calls.
    const float stripWidth = kStripPadding * 2 + kTabWidth * 3 + kTabSpacing * 2;
    RectTransform* content = Place("Content", stripRt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {stripWidth, 0});
    // Place anchors to a point; stretching the anchors vertically and setting the size again makes
    // the content as high as the strip, with its width still fixed.
    content->SetAnchors({0.5f, 0}, {0.5f, 1});
    content->SetSizeDelta({stripWidth, 0});
    auto* strip = stripRt->gameObject()->AddComponent<ScrollRect>();
    strip->content = content;
    strip->viewport = stripRt;
    strip->horizontal = true;
    strip->vertical = false;
    strip->movementType = ScrollRect::MovementType::Clamped;

    const float radius = kTabHeight * 0.5f;
    TabLook look;
    look.active = TabPillSprite(radius, theme.accent);
    look.inactive = TabPillSprite(radius, theme.surface);
    // The tab's radius plus the 10 units of overhang, which is half the shadow's height of 132, so
    // the shadow is a pill as well.
    look.shadow = UiTheme::RoundedSprite(radius + 10.0f, 16.0f);
    look.activeText = theme.onAccent;
    look.inactiveText = theme.textMuted;
    Menu::ProfileTab* myGallery = MakeTab("MyGalleryTab", content, 0, "Menu/TabMyGallery", "My gallery", "", look);
    Menu::ProfileTab* all = MakeTab("AllTab", content, 1, "Menu/TabAll", "All", "", look);
    Menu::ProfileTab* community =
        MakeTab("CommunityTab", content, 2, "Menu/TabCommunity", "Community", "tab_community.png", look);

    // New likes on the user's publications: a dot on the my-gallery tab.
    RectTransform* pointer =
        Place("MyGalleryPointer", myGallery->transform(), {1, 1}, {0.5f, 0.5f}, {-30, -22}, {30, 30});
    auto* dot = pointer->gameObject()->AddComponent<UI::Image>();
    dot->SetSprite(UiTheme::RoundedSprite(15.0f));
    dot->SetType(UI::Image::Type::Sliced);
    dot->SetColor(kNewLikesColor);
    dot->raycastTarget = false;
    pointer->gameObject()->SetActive(false);

    // Where the page list is among all its pages.
    RectTransform* track = Rt(GameObject::CreateWith<RectTransform>("TabsScrollbar", bar));
    track->SetAnchors({0.5f, 0}, {0.5f, 0});
    track->SetPivot({0.5f, 0});
    track->SetSizeDelta({kIndicatorWidth, kIndicatorHeight});
    track->SetAnchoredPosition({0, 6});
    auto* trackImg = track->gameObject()->AddComponent<UI::Image>();
    trackImg->SetSprite(UiTheme::RoundedSprite(kIndicatorHeight * 0.5f));
    trackImg->SetType(UI::Image::Type::Sliced);
    Color trackColor = theme.textMuted;
    trackColor.a = 0.18f;
    trackImg->SetColor(trackColor);
    trackImg->raycastTarget = false;
    // The scrollbar moves the handle within this area, which fills the track, so the handle can
    // travel its full length.
    RectTransform* area = Stretch("SlidingArea", track);
    RectTransform* handle = Stretch("Handle", area);
    auto* handleImg = handle->gameObject()->AddComponent<UI::Image>();
    handleImg->SetSprite(UiTheme::RoundedSprite(kIndicatorHeight * 0.5f));
    handleImg->SetType(UI::Image::Type::Sliced);
    handleImg->SetColor(theme.accent);
    handleImg->raycastTarget = false;
    auto* scrollbar = track->gameObject()->AddComponent<Scrollbar>();
    scrollbar->handleRect = handle;
    // Only an indicator: the pages are moved by the tabs and by swiping them.
    scrollbar->SetInteractable(false);

    // Added last on the bar, once the tabs, the dot and the scrollbar it refers to exist.
    auto* tabs = bar->gameObject()->AddComponent<Menu::TabsManager>();
    tabs->categoriesGridAdapter = pages;
    tabs->myGalleryTab = myGallery;
    tabs->allTab = all;
    tabs->communityTab = community;
    tabs->tabsScrollbar = scrollbar;
    tabs->myGalleryPointer = pointer->gameObject();
    const Ref<Menu::TabsManager> self(tabs);
    myGallery->button->onClick.Subscribe([self] {
        if (self) self->ScrollToMyGallery();
    });
    all->button->onClick.Subscribe([self] {
        if (self) self->ScrollToAll();
    });
    community->button->onClick.Subscribe([self] {
        if (self) self->ScrollToCommunity();
    });

    // Sits on the strip and holds both sides of the link: the tabs' own scroll view and the page
    // adapter.
    auto* linker = stripRt->gameObject()->AddComponent<Menu::ScrollRectLinker>();
    linker->scrollRect = strip;
    linker->categoriesGridAdapter = pages;

    // A root without a MenuManager still gets its bar; there is then no one to hand the tabs to.
    if (auto* manager = menuRoot->GetComponent<Menu::MenuManager>()) manager->tabsManager = tabs;
}

}  // namespace Tintora::Scenes

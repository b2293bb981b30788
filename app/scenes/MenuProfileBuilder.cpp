/*
 * Builds the profile: a button in the menu's header and a full-screen panel with avatar, name,
 * likes, share button, two tabs over two snapping pages, and the avatar picker. The panel is
 * inactive throughout, so its components can be added and given their references in steps before
 * they wake. Cells for the grids are built once under a hidden parent and passed on as templates.
 * The profile manager is the hub: it receives the widgets, and the header, close and share buttons
 * call it, while the avatar opens the picker, which points back to the manager. The community
 * dialog is taken from the dialog holder, so it has to be built earlier.
 */
#include "app/scenes/MenuProfileBuilder.hpp"

#include "app/common/CommunityImageNotification.hpp"
#include "app/common/ScrollSnap/General/HorizontalScrollSnap.hpp"
#include "app/common/UiParts.hpp"
#include "app/common/UiRects.hpp"
#include "app/common/UiTheme.hpp"
#include "app/core/Configs/ConfigLoader.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/Profile/ProfileAvatarSelector.hpp"
#include "app/menu/Profile/ProfileButton.hpp"
#include "app/menu/Profile/ProfileManager.hpp"
#include "app/menu/Profile/PublicationsList.hpp"
#include "app/menu/Profile/SimpleItemCell.hpp"
#include "app/menu/Tabs/ProfileTab.hpp"
#include "app/menu/dialogs/MenuDialogsManager.hpp"
#include "app/remote/PublishedItem.hpp"
#include "app/scenes/MenuTabsBuilder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/services/ShareSheet.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Engine::UI;
using Tintora::Common::Centered;
using Tintora::Common::Label;

using Tintora::Common::RoundedImage;
using Tintora::Common::SoftShadow;
using Tintora::Common::Stretch;
using Tintora::Common::Tints;
using Tintora::Common::UiTheme;

namespace Tintora::Scenes {

namespace {

// Side of a grid cell, shared by the page grids and the two cell templates. Two columns need 60 +
// 540 + 40 + 540 + 60 = 1240 units, so a larger cell would no longer fit the page's 1242.
constexpr float kCell = 540.0f;
// Distance from the panel's top to the pages. The tabs are centred at 880 and 120 high, so they
// end at 940 and leave a gap of 60.
constexpr float kPagesTop = 1000.0f;

std::string Tr(const char* term) { return Common::CommunityImageNotification::Translate(term); }

// Icons don't take touches: they lie on top of buttons, and the tap has to reach the graphic
// behind them.
UI::Image* MenuIcon(RectTransform* rt, const std::string& file, Color tint = Color::white()) {
    auto* img = rt->gameObject()->AddComponent<UI::Image>();
    img->SetSpriteFile(Utils::Pathes::AssetsFolder() + "/ui/" + file);
    img->SetPreserveAspect(true);
    img->SetColor(tint);
    img->raycastTarget = false;
    return img;
}

// The button goes on `rt`, but the graphic it tints can be a child, such as the "Background" of
// the round buttons. That graphic is also the touch area, so callers using a rounded image switch
// its raycastTarget on.
Button* ButtonOn(RectTransform* rt, UI::Image* target, Color tint) {
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->targetGraphic = target;
    b->colors = Tints(tint);
    return b;
}

// A page: a vertical scroll view over a grid of cells, and its empty sign.
struct Page {
    // Plain pointers into the built hierarchy; the struct owns nothing and just carries them to
    // the code that wires the page.
    RectTransform* root = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    GameObject* empty = nullptr;
};

// The paging control lays the page out: its size and place are its own.
Page MakePage(const char* name, RectTransform* row, const std::string& emptyText, const UiTheme& theme) {
    Page page;
    page.root = Common::Rect(name, row, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {1242, 1000});
    page.root->gameObject()->AddComponent<RectMask2D>();
    // A fully transparent image gives the page a surface to catch drags that start between the
    // cells or on an empty page.
    page.root->gameObject()->AddComponent<UI::Image>()->SetColor(Color(1, 1, 1, 0));
    page.scroll = page.root->gameObject()->AddComponent<ScrollRect>();
    page.scroll->horizontal = false;
    page.scroll->vertical = true;
    // Anchored to the page's top edge with its pivot there too, so the content grows downwards as
    // cells are added. Its width follows the page, and its height is left to the size fitter.
    page.content = Common::Rect("Content", page.root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* grid = page.content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({kCell, kCell});
    grid->SetSpacing({40, 40});
    // Left, right, top, bottom. The deep bottom padding lets the last row scroll well clear of the
    // screen's edge. Five cells make three rows, so the content is 30 + 3 * 540 + 2 * 40 + 200 =
    // 1930 units high.
    grid->SetPadding({60, 60, 30, 200});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    page.content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    page.scroll->content = page.content;
    // The sign hangs on the page and not on the content, otherwise the grid would lay it out as a
    // cell and it would scroll away.
    RectTransform* empty = Centered("NoPicturesIcon", page.root, {0.5f, 1}, {0, -300}, {1000, 300});
    Text* text = Label(empty, emptyText, 52, theme.textMuted);
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    empty->gameObject()->SetActive(false);
    page.empty = empty->gameObject();
    return page;
}

}  // namespace

// `header` takes the opening button and `ui` the panel; `units` scales the button alone. `dialogs`
// may be null, in which case the publications list gets no community dialog from here.
Menu::ProfileManager* BuildMenuProfile(Transform* ui, RectTransform* header, float units,
                                       Menu::MenuDialogsManager* dialogs) {
    const UiTheme& theme = UiTheme::Get();

    // The header's button, left of the settings button.
    const float buttonSize = 60.0f * units;
    // The right edge is offset by the margin of 56, one button's width and a gap of 36. With units
    // = 2 the button is 120 wide and its right edge lies 56 + 120 + 36 = 212 left of the header's.
    RectTransform* open = Common::Rect("ProfileButton", header, {1, 0.5f}, {1, 0.5f}, {1, 0.5f},
                                       {-56 - buttonSize - 36, -20}, {buttonSize, buttonSize});
    SoftShadow(open, {buttonSize, buttonSize}, buttonSize * 0.5f, {0, -6}, 1.0f);
    UI::Image* openBack = RoundedImage(Stretch("Background", open), buttonSize * 0.5f, theme.surface);
    openBack->raycastTarget = true;
    Button* openButton = ButtonOn(open, openBack, theme.surface);
    MenuIcon(Centered("Icon", open, {0.5f, 0.5f}, {0, 0}, {buttonSize * 0.6f, buttonSize * 0.6f}), "menu/heart.png",
             theme.accent);
    open->gameObject()->AddComponent<Menu::ProfileButton>();

    RectTransform* panel = Stretch("ProfilePanel", ui);
    // Switched off before anything is added: a component that woke now would find its references
    // still null.
    panel->gameObject()->SetActive(false);
    auto* ground = panel->gameObject()->AddComponent<UI::Image>();
    ground->SetColor(theme.background);
    // The ground takes touches so that taps beside the widgets don't fall through to the menu
    // underneath.
    ground->raycastTarget = true;

    RectTransform* close = Common::Rect("CloseButton", panel, {1, 1}, {1, 1}, {1, 1}, {-50, -60}, {128, 128});
    UI::Image* closeBack = RoundedImage(Stretch("Background", close), 64, theme.surface);
    closeBack->raycastTarget = true;
    MenuIcon(Centered("Icon", close, {0.5f, 0.5f}, {0, 0}, {70, 70}), "menu/close.png");
    Button* closeButton = ButtonOn(close, closeBack, theme.surface);

    // The avatar on a round card; a tap on it would open the picker.
    RectTransform* avatar = Centered("Avatar", panel, {0.5f, 1}, {0, -280}, {300, 300});
    SoftShadow(avatar, {300, 300}, 150, {0, -10}, 1.5f);
    RoundedImage(Stretch("Ring", avatar), 150, theme.surface);
    RectTransform* avatarRt = Stretch("AvatarRaw", avatar);
    avatarRt->SetOffsetMin({14, 14});
    avatarRt->SetOffsetMax({-14, -14});
    auto* avatarRaw = avatarRt->gameObject()->AddComponent<RawImage>();
    avatarRaw->raycastTarget = false;
    // The touch area is an invisible image on the avatar's root, since the picture and the corner
    // frame ignore touches. The button's tint is transparent as well, otherwise its colour states
    // would paint a square over the avatar.
    auto* avatarHit = avatar->gameObject()->AddComponent<UI::Image>();
    avatarHit->SetColor(Color(1, 1, 1, 0));
    Button* avatarButton = ButtonOn(avatar, avatarHit, Color(1, 1, 1, 0));
    // The picture's corners follow the ring's.
    // The picture is cut round by the page's own colour outside the circle.
    RectTransform* corners = Stretch("Corners", avatar);
    // Has to stay a later sibling than the picture, as it hides the picture's corners by being
    // drawn over them. Its colour must match the panel's ground.
    auto* cornersImage = corners->gameObject()->AddComponent<UI::Image>();
    cornersImage->SetSprite(UiTheme::CornerFrameSprite(150));
    cornersImage->SetType(UI::Image::Type::Sliced);
    cornersImage->SetColor(theme.background);
    cornersImage->raycastTarget = false;
    RectTransform* noteRt = Centered("AvatarNote", panel, {0.5f, 1}, {0, -460}, {1000, 60});
    Text* note = Label(noteRt, "", 40, theme.textMuted);
    noteRt->gameObject()->SetActive(false);

    // The name, edited in place, over its underline.
    RectTransform* nameRt = Centered("PlayerName", panel, {0.5f, 1}, {0, -560}, {900, 130});
    // Makes the whole 900 by 130 box tappable; the text and the placeholder ignore touches, so an
    // empty name can be tapped as easily as a long one.
    auto* nameHit = nameRt->gameObject()->AddComponent<UI::Image>();
    nameHit->SetColor(Color(1, 1, 1, 0));
    Text* nameText = Label(Stretch("Text", nameRt), "", 72, theme.text);
    nameText->raycastTarget = false;
    Text* placeholder = Label(Stretch("Placeholder", nameRt), Tr("Profile/NamePlaceholder"), 72, theme.textMuted);
    placeholder->raycastTarget = false;
    auto* field = nameRt->gameObject()->AddComponent<InputField>();
    field->textComponent = nameText;
    field->placeholder = placeholder;
    field->caretColor = theme.accent;
    RectTransform* line = Common::Rect("LineName", nameRt, {0.15f, 0}, {0.85f, 0}, {0.5f, 0}, {0, 0}, {0, 6});
    auto* lineImage = line->gameObject()->AddComponent<UI::Image>();
    // The same colour the manager gets as colorNameText, so the line starts in its resting look;
    // the accent is passed separately for renaming.
    lineImage->SetColor(theme.text);
    lineImage->raycastTarget = false;

    // The likes total and the share button.
    RectTransform* likesRt = Centered("Likes", panel, {0.5f, 1}, {-120, -720}, {300, 110});
    RoundedImage(likesRt, 55, theme.surface);
    MenuIcon(Centered("Icon", likesRt, {0, 0.5f}, {62, 0}, {70, 70}), "menu/heart.png", Color(1.0f, 0.353f, 0.431f, 1));
    // The text fills the pill less 110 units and is shifted right by 50, so it spans 105 to 295 of
    // the 300. The heart, 70 wide and centred at 62, ends at 97, so a long number doesn't run into
    // it.
    Text* likes = Label(Common::Rect("LikesCountText", likesRt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-110, 0}), "0",
                        60, theme.text);
    RectTransform* shareRt = Centered("ShareButton", panel, {0.5f, 1}, {150, -720}, {110, 110});
    UI::Image* shareBack = RoundedImage(shareRt, 55, theme.accent);
    shareBack->raycastTarget = true;
    MenuIcon(Centered("Icon", shareRt, {0.5f, 0.5f}, {0, 0}, {60, 60}), "community/share_to.png");
    Button* shareButton = ButtonOn(shareRt, shareBack, theme.accent);

    // The two tabs over the two pages: the lit one is an accent pill.
    RectTransform* tabs = Centered("Tabs", panel, {0.5f, 1}, {0, -880}, {1100, 120});
    RoundedImage(tabs, 60, theme.surface);
    // Both tabs share these two sprites. The unlit one is the same pill with zero alpha, so
    // switching a tab changes the sprite and leaves its size and touch area alone.
    const std::shared_ptr<Sprite> litPill = TabPillSprite(50, theme.accent);
    const std::shared_ptr<Sprite> unlitPill =
        TabPillSprite(50, Color(theme.accent.r, theme.accent.g, theme.accent.b, 0));
    // Makes one tab centred at `x`. With 530 wide tabs at -275 and 275, they span -540 to -10 and
    // 10 to 540: 20 units between them and 10 to each end of the 1100 wide bar. The height of 100
    // leaves the same 10 above and below.
    auto tab = [&](const char* name, float x, const char* term) {
        RectTransform* rt = Centered(name, tabs, {0.5f, 0.5f}, {x, 0}, {530, 100});
        auto* back = rt->gameObject()->AddComponent<UI::Image>();
        back->SetSprite(unlitPill);
        back->SetType(UI::Image::Type::Sliced);
        back->raycastTarget = true;
        auto* tab = rt->gameObject()->AddComponent<Menu::ProfileTab>();
        // White, because the colour is already in the pill sprites; an accent tint would multiply
        // it a second time.
        tab->button = ButtonOn(rt, back, Color::white());
        tab->title = Label(Stretch("Title", rt), Tr(term), 48, theme.text);
        tab->activeColor = theme.onAccent;
        tab->inactiveColor = theme.text;
        tab->activeSprite = litPill;
        tab->inactiveSprite = unlitPill;
        return tab;
    };
    Menu::ProfileTab* tabGallery = tab("TabMyGallery", -275, "Profile/MyGallery");
    Menu::ProfileTab* tabPublications = tab("TabMyPublications", 275, "Profile/MyPublications");

    // The pages side by side in a row that snaps to one of them; a vertical drag scrolls the
    // page's own grid, a sideways one goes to the row.
    RectTransform* pagesRt = Stretch("Pages", panel);
    pagesRt->SetOffsetMax({0, -kPagesTop});
    pagesRt->gameObject()->AddComponent<RectMask2D>();
    pagesRt->gameObject()->AddComponent<UI::Image>()->SetColor(Color(1, 1, 1, 0));
    RectTransform* row = Stretch("Row", pagesRt);
    // With the pivot on the left edge, the row's position is measured from where its first page
    // begins.
    row->SetPivot({0, 0.5f});
    auto* pagesView = pagesRt->gameObject()->AddComponent<ScrollRect>();
    pagesView->content = row;
    pagesView->horizontal = true;
    pagesView->vertical = false;
    // The order of creation is the order in the row, so the gallery is on the left and the
    // publications on the right, just like their tabs.
    Page gallery = MakePage("MyGalleryPage", row, Tr("Menu/EmptyMyArt"), theme);
    Page publications = MakePage("MyPublicationsPage", row, Tr("Profile/NoPublications"), theme);
    // Added once the scroll view has its content and both pages are in the row, since it works on
    // those.
    auto* pages = pagesRt->gameObject()->AddComponent<::HorizontalScrollSnap>();

    // Parent of the cell templates, switched off below once two of them are built. The templates
    // under it stay hidden and asleep even where their own object is active; a copy placed under
    // an active parent shows at once.
    RectTransform* templates = Stretch("Templates", panel);
    // A started picture's preview on a card.
    RectTransform* cellRt = Centered("SimpleItemCell", templates, {0.5f, 0.5f}, {0, 0}, {kCell, kCell});
    RoundedImage(Stretch("Card", cellRt), 48, theme.surface);
    RectTransform* cellImage = Stretch("RawImage", cellRt);
    // A margin of 16 on each side leaves a 508 unit picture, so the card shows as a frame around
    // it.
    cellImage->SetOffsetMin({16, 16});
    cellImage->SetOffsetMax({-16, -16});
    auto* cellRaw = cellImage->gameObject()->AddComponent<RawImage>();
    cellRaw->raycastTarget = false;
    auto* cell = cellRt->gameObject()->AddComponent<Menu::SimpleItemCell>();
    cell->rawImage = cellRaw;
    // A publication with its loading and error looks.
    RectTransform* pubRt = Centered("PublishedItem", templates, {0.5f, 0.5f}, {0, 0}, {kCell, kCell});
    UI::Image* pubCard = RoundedImage(Stretch("Card", pubRt), 48, theme.surface);
    pubCard->raycastTarget = true;
    auto* pubButton = ButtonOn(pubRt, pubCard, theme.surface);
    RectTransform* pubImage = Stretch("Image", pubRt);
    pubImage->SetOffsetMin({16, 16});
    pubImage->SetOffsetMax({-16, -16});
    auto* pubRaw = pubImage->gameObject()->AddComponent<RawImage>();
    pubRaw->raycastTarget = false;
    // Sibling order matters here: the opaque overlay comes after the picture and covers it, while
    // the spinner and the error icon come after the overlay and stay visible on it. The error icon
    // alone starts hidden, so a fresh copy has its loading look.
    RectTransform* pubOverlayRt = Stretch("OverlayImage", pubRt);
    pubOverlayRt->SetOffsetMin({16, 16});
    pubOverlayRt->SetOffsetMax({-16, -16});
    UI::Image* pubOverlay = RoundedImage(pubOverlayRt, 34, Color(0.96f, 0.95f, 0.94f, 1.0f));
    pubOverlay->raycastTarget = false;
    RectTransform* spinner = Centered("LoadingCircle", pubRt, {0.5f, 0.5f}, {0, 0}, {120, 120});
    MenuIcon(spinner, "menu/loading.png");
    RectTransform* error = Centered("LoadErrorIcon", pubRt, {0.5f, 0.5f}, {0, 0}, {200, 200});
    MenuIcon(error, "menu/preview_error.png");
    error->gameObject()->SetActive(false);
    auto* published = pubRt->gameObject()->AddComponent<Remote::PublishedItem>();
    published->image = pubRaw;
    published->overlayImage = pubOverlay;
    published->loadingCircle = spinner->gameObject();
    published->loadErrorIcon = error->gameObject();
    published->button = pubButton;
    templates->gameObject()->SetActive(false);

    auto* list = publications.root->gameObject()->AddComponent<Menu::PublicationsList>();
    list->publishedItemTemplate = published;
    list->content = publications.content;
    list->noPicturesIcon = publications.empty;
    list->scroll = publications.scroll;
    // The pointer is read now, not when the list opens. BuildMenuCommunity must have run before
    // with the same holder, or the list is given whatever the holder contains at this moment.
    if (dialogs) list->communityDialog = dialogs->communityDialog;

    auto* manager = panel->gameObject()->AddComponent<Menu::ProfileManager>();
    manager->playerName = field;
    manager->likesCountText = likes;
    manager->colorNameText = theme.text;
    manager->colorNameTextOnRename = theme.accent;
    manager->lineName = lineImage;
    manager->avatarRaw = avatarRaw;
    manager->defaultAvatar = Texture2D::LoadFromFile(Utils::Pathes::AssetsFolder() + "/ui/menu/logo.png");
    manager->itemCellTemplate = cell;
    // The gallery page is filled through the manager itself, which therefore gets its grid and
    // empty sign; the publications page has its own list component and is passed on as that.
    manager->finishedContent = gallery.content;
    manager->pictureIcon = gallery.empty;
    manager->publicationsPanel = list;
    manager->tabMyGallery = tabGallery;
    manager->tabMyPublications = tabPublications;
    manager->horScroll = pages;
    manager->avatarNote = note;
    manager->shareSheet = std::make_shared<ShareSheet>();
    // The avatar picker: the started pictures' previews over a dimmed profile.
    RectTransform* pickerRt = Stretch("ProfileAvatarSelector", panel);
    // Created after the rest of the profile, so it is drawn over it. The dimmer takes the touches
    // that miss the card and keeps them from the profile behind.
    auto* pickerDim = pickerRt->gameObject()->AddComponent<UI::Image>();
    pickerDim->SetColor(Color(theme.backdrop.r, theme.backdrop.g, theme.backdrop.b, 0.55f));
    pickerDim->raycastTarget = true;
    // The closed picker is hidden through its group and its object stays active. Alpha alone
    // wouldn't do: without blocksRaycasts off, the invisible full-screen dimmer would swallow
    // every tap on the profile.
    auto* pickerGroup = pickerRt->gameObject()->AddComponent<CanvasGroup>();
    pickerGroup->alpha = 0.0f;
    pickerGroup->blocksRaycasts = false;
    pickerGroup->interactable = false;
    const Vector2 pickerSize{1120, 1500};
    RectTransform* pickerCard = Centered("Card", pickerRt, {0.5f, 0.5f}, {0, 0}, pickerSize);
    SoftShadow(pickerCard, pickerSize, 64, {0, -14}, 2.0f);
    RoundedImage(Stretch("Surface", pickerCard), 64, theme.surface)->raycastTarget = true;
    Label(Centered("Title", pickerCard, {0.5f, 1}, {0, -100}, {800, 110}), Tr("Profile/ChooseAvatar"), 66, theme.text);
    RectTransform* pickerClose =
        Common::Rect("CloseButton", pickerCard, {1, 1}, {1, 1}, {1, 1}, {-36, -42}, {128, 128});
    UI::Image* pickerCloseBack = RoundedImage(Stretch("Background", pickerClose), 64, theme.background);
    pickerCloseBack->raycastTarget = true;
    MenuIcon(Centered("Icon", pickerClose, {0.5f, 0.5f}, {0, 0}, {70, 70}), "menu/close.png");
    Button* pickerCloseButton = ButtonOn(pickerClose, pickerCloseBack, theme.background);
    // The view is 60 narrower and 240 lower than the 1120 by 1500 card and sits 90 below its
    // centre. That makes it 1060 by 1260, with 210 units free above for the title and close
    // button, and 30 below.
    RectTransform* pickerView = Common::Rect("Scroll", pickerCard, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -90}, {-60, -240});
    pickerView->gameObject()->AddComponent<RectMask2D>();
    pickerView->gameObject()->AddComponent<UI::Image>()->SetColor(Color(1, 1, 1, 0));
    auto* pickerScroll = pickerView->gameObject()->AddComponent<ScrollRect>();
    pickerScroll->horizontal = false;
    RectTransform* pickerContent = Common::Rect("Content", pickerView, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* pickerGrid = pickerContent->gameObject()->AddComponent<GridLayoutGroup>();
    // Three cells and two gaps take 3 * 310 + 2 * 30 = 990 of the view's 1060 units. The avatar
    // cell template below is built at the same 310, and its card's radius of 155 is half of that.
    pickerGrid->SetCellSize({310, 310});
    pickerGrid->SetSpacing({30, 30});
    pickerGrid->SetPadding({40, 40, 20, 40});
    pickerGrid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    pickerGrid->SetConstraintCount(3);
    pickerContent->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    pickerScroll->content = pickerContent;
    RectTransform* pickerEmpty = Centered("NoPicturesIcon", pickerCard, {0.5f, 0.5f}, {0, 0}, {960, 300});
    Label(pickerEmpty, Tr("Menu/EmptyMyArt"), 52, theme.textMuted)
        ->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    pickerEmpty->gameObject()->SetActive(false);
    RectTransform* avatarCellRt = Centered("ProfileAvatarCell", templates, {0.5f, 0.5f}, {0, 0}, {310, 310});
    UI::Image* avatarCellCard = RoundedImage(Stretch("Card", avatarCellRt), 155, theme.background);
    avatarCellCard->raycastTarget = true;
    RectTransform* avatarCellImage = Stretch("Raw", avatarCellRt);
    avatarCellImage->SetOffsetMin({12, 12});
    avatarCellImage->SetOffsetMax({-12, -12});
    auto* avatarCellRaw = avatarCellImage->gameObject()->AddComponent<RawImage>();
    avatarCellRaw->raycastTarget = false;
    RectTransform* avatarCellCorners = Stretch("Corners", avatarCellRt);
    avatarCellCorners->SetOffsetMin({12, 12});
    avatarCellCorners->SetOffsetMax({-12, -12});
    auto* avatarCellCornerImage = avatarCellCorners->gameObject()->AddComponent<UI::Image>();
    avatarCellCornerImage->SetSprite(UiTheme::CornerFrameSprite(140));
    avatarCellCornerImage->SetType(UI::Image::Type::Sliced);
    // The frame takes the colour of the picker's card, on which the copies lie. The large avatar
    // uses the page's background for the same reason.
    avatarCellCornerImage->SetColor(theme.surface);
    avatarCellCornerImage->raycastTarget = false;
    // Copies wake when they are placed, with their references in place.
    avatarCellRt->gameObject()->SetActive(false);
    auto* avatarCell = avatarCellRt->gameObject()->AddComponent<Menu::ProfileAvatarCell>();
    avatarCell->rawImage = avatarCellRaw;
    avatarCell->button = ButtonOn(avatarCellRt, avatarCellCard, theme.background);
    auto* picker = pickerRt->gameObject()->AddComponent<Menu::ProfileAvatarSelector>();
    // Picker and manager refer to each other, so the manager has to exist first and gets its own
    // pointer back a few lines down.
    picker->profileManager = manager;
    picker->canvasGroup = pickerGroup;
    picker->noPicturesIcon = pickerEmpty->gameObject();
    picker->avatarCellTemplate = avatarCell;
    picker->content = pickerContent;
    manager->avatarSelector = picker;
    Ref<Menu::ProfileAvatarSelector> pickerRef(picker);
    // Listeners hold a checked reference and not the raw pointer, so a tap after the picker is
    // destroyed does nothing.
    avatarButton->onClick.Subscribe([pickerRef] {
        if (pickerRef) pickerRef->Open();
    });
    pickerCloseButton->onClick.Subscribe([pickerRef] {
        if (pickerRef) pickerRef->Close();
    });

    // The panel's own listeners are bound when it is first shown; the manager was added last.
    panel->gameObject()->SetActive(false);

    Ref<Menu::ProfileManager> self(manager);
    // Subscribed here and not by the manager, which is asleep until the panel is first shown and
    // so couldn't listen for the tap that opens it. The button belongs to the header, outside the
    // panel, and can outlive the manager, hence the test.
    openButton->onClick.Subscribe([self] {
        if (self) self->OpenProfile();
    });
    closeButton->onClick.Subscribe([self] {
        if (self) self->CloseProfile();
    });
    shareButton->onClick.Subscribe([self] {
        if (self) self->ShareWithFriends();
    });
    return manager;
}

}  // namespace Tintora::Scenes

/*
 * Builds the finish screen's community widgets in code and hands their references to the
 * components that run them. BuildFinishCommunity is the way in: it loads the share settings, adds
 * the buttons and the share bubble, then has BuildDialog and BuildPopup fill a canvas of their
 * own. The two dialogs are assembled under an inactive root, so their references are in place
 * before they are shown. Click handlers hold Refs rather than raw pointers and test them on each
 * click. The small helpers have internal linkage, and CommunityParts forwards to them so that
 * another dialog can be made of the same parts.
 */
#include "app/scenes/ColoringCommunityBuilder.hpp"

#include <memory>
#include <string>

#include "app/coloring/Controllers/ColoringFreeModeManager.hpp"
#include "app/coloring/Controllers/GeneralColoringManager.hpp"
#include "app/coloring/Finish/FinishCommunityDialog.hpp"
#include "app/coloring/Finish/FinishImageNotification.hpp"
#include "app/coloring/Finish/FinishScreenManager.hpp"
#include "app/coloring/Finish/MorePublicationsPopup.hpp"
#include "app/coloring/Finish/ShareToBubble.hpp"
#include "app/common/CommunityImageNotification.hpp"
#include "app/common/DeviceCanvasScaler.hpp"
#include "app/common/UiParts.hpp"
#include "app/common/UiRects.hpp"
#include "app/common/UiTheme.hpp"
#include "app/core/Configs/ConfigLoader.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/game/GameManager.hpp"
#include "app/remote/UploadedItem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/services/ShareSheet.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using Tintora::Common::Centered;
using Tintora::Common::Label;
using Tintora::Common::RoundedImage;
using Tintora::Common::Stretch;
using Tintora::Common::Tints;
using Tintora::Common::UiTheme;

namespace Tintora::Scenes {

namespace {

// Side of a square thumbnail. The row's height is derived from it: 280 plus 60 gives 340, which
// leaves exactly the 30 of padding above and below that SidewaysRow sets.
constexpr float kItem = 280.0f;

// The part of share.json used here. Visit pairs the field with its key, so the string has to match
// the key in the file; the list stays empty when nothing fills it.
struct ShareSettings {
    std::vector<std::string> targetApps;
    template <class V>
    void Visit(V& v) {
        v("targetApps", targetApps);
    }
};

std::string IconPath(const std::string& area, const std::string& name) {
    return Utils::Pathes::AssetsFolder() + "/ui/" + area + "/" + name + ".png";
}

// The sounds manager is looked up on each click instead of being kept, so a scene without one just
// stays silent.
void PlayClick() {
    if (auto* sounds = FindObjectOfType<Core::SoundsVibroManager>()) sounds->PlayClick();
}

// Shares the toast's translation lookup. The builders call it once and give the label the finished
// string, so the term itself is not kept with the widget.
std::string Tr(const std::string& term) { return Common::CommunityImageNotification::Translate(term); }

// The icon does not take touches, so a press on it reaches the button or card behind. The aspect
// is kept because the rects are square while a sprite need not be.
UI::Image* IconImage(UI::RectTransform* rt, const std::string& path, Color color = Color::white()) {
    auto* image = rt->gameObject()->AddComponent<UI::Image>();
    image->SetSprite(UI::Image::LoadSprite(path));
    image->SetPreserveAspect(true);
    image->SetColor(color);
    image->raycastTarget = false;
    return image;
}

// One of a toast's marks at its start: an icon on a round badge, hidden until a message shows it.
GameObject* ToastMark(Transform* toast, const char* name, Color color, const std::string& icon) {
    // The badge is centred 90 from the toast's left edge, so at 96 wide it covers 42 to 138. The
    // marks of one toast all share this place, which is why each starts hidden and they are meant
    // to show one at a time.
    UI::RectTransform* rt = Centered(name, toast, {0, 0.5f}, {90, 0}, {96, 96});
    RoundedImage(rt, 48, color);
    UI::RectTransform* i = Stretch("Icon", rt);
    // An inset of 20 on each side leaves 56 of the 96 for the icon.
    i->SetOffsetMin({20, 20});
    i->SetOffsetMax({-20, -20});
    IconImage(i, icon);
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

// Call this before adding the surface it belongs to: siblings draw in order, so a shadow added
// later would lie over the surface.
void Shadow(Transform* parent, Vector2 size, float radius, Vector2 offset = {0, -8}) {
    Common::SoftShadow(parent, size, radius, offset, 2.0f);
}

// A round button with an icon and, below it when given, its caption.
UI::Button* RoundButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position, float diameter,
                        const std::string& icon, Color surface, const std::string& caption = {},
                        Color captionColor = UiTheme::Get().text) {
    UI::RectTransform* rt = Centered(name, parent, anchor, position, {diameter, diameter});
    // The root carries the button but no graphic of its own. Shadow and disc are its children in
    // drawing order, and the press tints go to the disc alone, leaving the shadow as it is.
    Shadow(rt, {diameter, diameter}, diameter * 0.5f);
    UI::RectTransform* disc = Stretch("Disc", rt);
    UI::Image* discImage = RoundedImage(disc, diameter * 0.5f, surface);
    auto* button = rt->gameObject()->AddComponent<UI::Button>();
    button->targetGraphic = discImage;
    button->colors = Tints(surface);
    // The names Disc and Icon are relied on: BuildFinishCommunity finds the share button's icon by
    // the path "Disc/Icon" to recolour it.
    UI::RectTransform* irt = Stretch("Icon", disc);
    // The inset grows with the button, so the icon fills 52 percent of any diameter: at 150 it is
    // 36 a side, leaving 78.
    const float inset = diameter * 0.24f;
    irt->SetOffsetMin({inset, inset});
    irt->SetOffsetMax({-inset, -inset});
    IconImage(irt, icon);
    if (!caption.empty()) {
        // The caption hangs from the bottom edge, centred 60 below it and 80 tall, so it runs from
        // 20 to 100 under the button. It is 200 wider than the button to make room for longer
        // translations.
        UI::RectTransform* lrt = Centered("Label", rt, {0.5f, 0}, {0, -60}, {diameter + 200, 80});
        Label(lrt, caption, 44, captionColor);
    }
    return button;
}

// A pill on the accent with a caption; its text is returned through `text`.
UI::Button* PillButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                       const std::string& caption, UI::Text** text = nullptr) {
    const UiTheme& theme = UiTheme::Get();
    UI::RectTransform* rt = Centered(name, parent, anchor, position, size);
    // Half the height as corner radius makes the ends full half circles, whatever the width.
    Shadow(rt, size, size.y * 0.5f);
    UI::Image* back = RoundedImage(Stretch("Background", rt), size.y * 0.5f, theme.accent);
    auto* button = rt->gameObject()->AddComponent<UI::Button>();
    button->targetGraphic = back;
    button->colors = Tints(theme.accent);
    UI::Text* t = Label(Stretch("Text", rt), caption, 56, theme.onAccent);
    // The label belongs to the button's object tree; the caller gets a plain pointer to change the
    // caption later, or passes null when the caption is fixed.
    if (text) *text = t;
    return button;
}

// The group lets one alpha fade the whole subtree. An alpha of 0 hides it but does not by itself
// stop touches, so callers that start hidden also turn blocksRaycasts off.
UI::CanvasGroup* Group(UI::RectTransform* rt, float alpha = 1.0f) {
    auto* g = rt->gameObject()->AddComponent<UI::CanvasGroup>();
    g->alpha = alpha;
    return g;
}

// The dimming backdrop every dialog starts with.
UI::Image* Backdrop(UI::RectTransform* root) {
    UI::Image* back = Stretch("Back", root)->gameObject()->AddComponent<UI::Image>();
    Color c = UiTheme::Get().backdrop;
    // The theme gives the colour, but its alpha is replaced with the dialog manager's, so that the
    // dimming is the same in each dialog that uses this backdrop.
    c.a = Dialogs::DialogManager::kBackAlpha;
    back->SetColor(c);
    return back;
}

// Returns the bare rect, with shadow and surface already in it as the first children, so whatever
// the caller adds next draws on top of them. `y` shifts the card from the centre of the root.
UI::RectTransform* Card(UI::RectTransform* root, Vector2 size, float y = 0.0f) {
    UI::RectTransform* card = Centered("Card", root, {0.5f, 0.5f}, {0, y}, size);
    Shadow(card, size, 64, {0, -14});
    RoundedImage(Stretch("Surface", card), 64, UiTheme::Get().surface);
    return card;
}

// The toast of the two dialogs: an icon and a line on a white pill.
Common::CommunityImageNotification* Toast(UI::RectTransform* parent, Vector2 position) {
    const UiTheme& theme = UiTheme::Get();
    const Vector2 size{1100, 150};
    UI::RectTransform* toast = Centered("CommunityImageNotification", parent, {0.5f, 1}, position, size);
    Shadow(toast, size, 75);
    RoundedImage(Stretch("Card", toast), 75, theme.surface);
    auto* n = toast->gameObject()->AddComponent<Common::CommunityImageNotification>();
    // Starts invisible, and does not block touches even while shown, so the controls under the
    // toast stay usable.
    UI::CanvasGroup* group = Group(toast, 0.0f);
    group->blocksRaycasts = false;
    n->canvasGroup = group;
    auto badge = [&](const char* name, Color color, const std::string& icon) {
        return ToastMark(toast, name, color, icon);
    };
    // The badge colours for success and failure are read from the component itself, so it has to
    // be added before the marks are made.
    n->iconPublishSuccess = badge("IconPublishSuccess", n->colotTextSuccess, IconPath("finish", "check"));
    n->iconPublishFailed = badge("IconPublishFailed", n->colotTextFailed, IconPath("finish", "cross"));
    n->iconLike = badge("IconLike", Color(1.0f, 0.353f, 0.431f, 1.0f), IconPath("community", "like"));
    n->iconDislike = badge("IconDislike", theme.textMuted, IconPath("finish", "cross"));
    // The text is stretched, 200 narrower than the toast and moved 60 to the right: on 1100 it is
    // 900 wide and covers 160 to 1060, clear of the badge that ends at 138.
    UI::RectTransform* text = Common::Rect("InfoText", toast, {0, 0}, {1, 1}, {0.5f, 0.5f}, {60, 0}, {-200, 0});
    n->infoText = Label(text, "", 46, theme.text);
    return n;
}

// One thumbnail of the list: the picture on a card, a loading spinner, the your-art star.
Remote::UploadedItem* ItemTemplate(Transform* parent) {
    const UiTheme& theme = UiTheme::Get();
    UI::RectTransform* rt = Centered("UploadedItem", parent, {0.5f, 0.5f}, {0, 0}, {kItem, kItem});
    // Copies wake when they are placed, with their references in place.
    rt->gameObject()->SetActive(false);
    auto* layout = rt->gameObject()->AddComponent<UI::LayoutElement>();
    layout->SetPreferredWidth(kItem);
    layout->SetPreferredHeight(kItem);
    auto* item = rt->gameObject()->AddComponent<Remote::UploadedItem>();
    UI::Image* card = RoundedImage(Stretch("Card", rt), 36, theme.surface);
    auto* button = rt->gameObject()->AddComponent<UI::Button>();
    button->targetGraphic = card;
    button->colors = Tints(theme.surface);
    item->button = button;
    // The picture sits 12 inside the card, so a rim of the card shows all round it. Image, veil
    // and corner frame use the same inset and must keep it together.
    UI::RectTransform* imageRt = Stretch("Image", rt);
    imageRt->SetOffsetMin({12, 12});
    imageRt->SetOffsetMax({-12, -12});
    auto* raw = imageRt->gameObject()->AddComponent<UI::RawImage>();
    raw->raycastTarget = false;
    item->image = raw;
    UI::RectTransform* overlayRt = Stretch("OverlayImage", rt);
    overlayRt->SetOffsetMin({12, 12});
    overlayRt->SetOffsetMax({-12, -12});
    // An opaque pale veil over the picture. It is added after the image and so covers it until the
    // item changes it through overlayImage.
    UI::Image* overlay = RoundedImage(overlayRt, 26, Color(0.96f, 0.95f, 0.94f, 1.0f));
    overlay->raycastTarget = false;
    item->overlayImage = overlay;
    // The picture's corners follow the card's.
    UI::RectTransform* corners = Stretch("Corners", rt);
    corners->SetOffsetMin({12, 12});
    corners->SetOffsetMax({-12, -12});
    auto* cornersImage = corners->gameObject()->AddComponent<UI::Image>();
    // A RawImage draws square corners, so a frame in the card's colour is laid over them. Its
    // radius is the card's 36 less the inset of 12, which is 24 and keeps both curves concentric.
    // It has to come after the image and the veil to cover their corners, and slicing keeps the
    // corners' size when the frame is stretched.
    cornersImage->SetSprite(UiTheme::CornerFrameSprite(24));
    cornersImage->SetType(UI::Image::Type::Sliced);
    cornersImage->SetColor(theme.surface);
    cornersImage->raycastTarget = false;
    // Spinner, error icon and badge come after the corner frame, so they draw above the picture.
    // All three start hidden and are switched through the item's references.
    UI::RectTransform* spinner = Centered("LoadingCircle", rt, {0.5f, 0.5f}, {0, 0}, {90, 90});
    IconImage(spinner, IconPath("menu", "loading"));
    spinner->gameObject()->SetActive(false);
    item->loadingCircle = spinner->gameObject();
    UI::RectTransform* error = Centered("LoadErrorIcon", rt, {0.5f, 0.5f}, {0, 0}, {150, 150});
    IconImage(error, IconPath("menu", "preview_error"));
    error->gameObject()->SetActive(false);
    item->loadErrorIcon = error->gameObject();
    UI::RectTransform* badge = Common::Rect("YourArtBadge", rt, {0, 1}, {0, 1}, {0, 1}, {8, -8}, {76, 76});
    IconImage(badge, IconPath("menu", "your_art"));
    badge->gameObject()->SetActive(false);
    item->yourArtBadge = badge->gameObject();
    rt->gameObject()->SetActive(false);
    return item;
}

// Builds the popup under an inactive root, so the component does not wake before its fields are
// set. It is returned still inactive, and the caller links it to the dialog and the finish screen.
MorePublicationsPopup* BuildPopup(UI::RectTransform* parent) {
    const UiTheme& theme = UiTheme::Get();
    UI::RectTransform* root = Stretch("MorePublicationsPopup", parent);
    root->gameObject()->SetActive(false);
    auto* popup = root->gameObject()->AddComponent<MorePublicationsPopup>();
    popup->backImage = Backdrop(root);
    UI::RectTransform* card = Card(root, {1100, 980});
    Label(Centered("Title", card, {0.5f, 1}, {0, -110}, {960, 110}), Tr("Dialogs/MorePublications/Title"), 68,
          theme.text);
    UI::RectTransform* iconRt = Centered("Icon", card, {0.5f, 1}, {0, -300}, {200, 200});
    RoundedImage(iconRt, 100, theme.accent);
    UI::RectTransform* glyph = Stretch("Glyph", iconRt);
    glyph->SetOffsetMin({50, 50});
    glyph->SetOffsetMax({-50, -50});
    IconImage(glyph, IconPath("community", "publish"));
    UI::Text* text = Label(Centered("Text", card, {0.5f, 1}, {0, -500}, {940, 160}),
                           Tr("Dialogs/MorePublications/Text"), 48, theme.textMuted);
    // The translated text may be longer than the 940 wide box, so it wraps onto further lines.
    text->SetHorizontalOverflow(UI::Text::HorizontalWrapMode::Wrap);
    UI::Button* watch =
        PillButton("WatchButton", card, {0.5f, 0}, {0, 260}, {760, 150}, Tr("Dialogs/MorePublications/Watch"));
    UI::RectTransform* video = Centered("VideoIcon", watch->transform(), {0, 0.5f}, {90, 0}, {80, 80});
    IconImage(video, IconPath("community", "video"));
    UI::RectTransform* later = Centered("CloseButton", card, {0.5f, 0}, {0, 100}, {600, 110});
    auto* laterButton = later->gameObject()->AddComponent<UI::Button>();
    // The button has the card's own colour and no shadow, so it reads as a plain line of text, yet
    // the whole 600 by 110 area takes the press.
    UI::Image* laterBack = RoundedImage(later, 55, theme.surface);
    laterButton->targetGraphic = laterBack;
    laterButton->colors = Tints(theme.surface);
    Label(Stretch("Text", later), Tr("Dialogs/Common/NotNow"), 48, theme.textMuted);
    // The handlers capture a Ref and test it on each click, so a click that comes when the popup
    // is gone does nothing.
    Ref<MorePublicationsPopup> ref(popup);
    watch->onClick.Subscribe([ref] {
        if (ref) ref->OnWatchRevardClick();
    });
    laterButton->onClick.Subscribe([ref] {
        if (ref) ref->CloseDialog();
    });
    root->gameObject()->SetActive(false);
    return popup;
}

// Lays the card out from its top downwards, then adds the component and fills in its references.
// `finish` must not be null and needs its rawImage set, because it is read here. The dialog comes
// back inactive and without its publicationsPopup, which the caller sets once the popup exists.
FinishCommunityDialog* BuildDialog(UI::RectTransform* parent, FinishScreenManager* finish,
                                   ColoringFreeModeManager* freeMode) {
    const UiTheme& theme = UiTheme::Get();
    UI::RectTransform* root = Stretch("FinishCommunityDialog", parent);
    // References are set before the component wakes, so its buttons are bound when it does.
    root->gameObject()->SetActive(false);
    UI::Image* back = Backdrop(root);
    const Vector2 size{1320, 1960};
    UI::RectTransform* card = Card(root, size, -40);

    Label(Centered("Title", card, {0.5f, 1}, {0, -100}, {800, 110}), Tr("Dialogs/Community/Title"), 72, theme.text);
    UI::Button* close =
        RoundButton("CloseButton", card, {1, 1}, {-110, -100}, 130, IconPath("community", "close"), theme.background);
    // The publications left, on a small pill at the top left.
    UI::RectTransform* counter = Centered("CountPublications", card, {0, 1}, {200, -100}, {260, 110});
    RoundedImage(counter, 55, theme.background);
    UI::RectTransform* counterIcon = Centered("Icon", counter, {0, 0.5f}, {62, 0}, {76, 76});
    RoundedImage(counterIcon, 38, theme.accent);
    UI::RectTransform* counterGlyph = Stretch("Glyph", counterIcon);
    counterGlyph->SetOffsetMin({14, 14});
    counterGlyph->SetOffsetMax({-14, -14});
    IconImage(counterGlyph, IconPath("community", "publish"));
    // The number is centred 45 right of the pill's middle to leave room for the icon on the left.
    // The 0 is a placeholder until the dialog writes the count through countPublicationsText.
    UI::Text* count =
        Label(Common::Rect("Text", counter, {0, 0}, {1, 1}, {0.5f, 0.5f}, {45, 0}, {-90, 0}), "0", 56, theme.text);

    // The large picture.
    const float big = 1040.0f;
    const CommunityParts::Picture picture = CommunityParts::PictureFrame(card, big);
    UI::RawImage* mainImage = picture.main;
    UI::Image* overlay = picture.overlay;
    // PictureFrame returns the veil opaque. Here its alpha is set to 0 and its colour kept, so the
    // dialog opens with the picture uncovered and can bring the veil in by alpha alone.
    Color clear = overlay->color();
    clear.a = 0.0f;
    overlay->SetColor(clear);

    // Like, back to the own art, publish.
    const float rowY = -200 - big - 130;
    UI::Button* like = RoundButton("LikeButton", card, {0.5f, 1}, {-80, rowY}, 170, IconPath("community", "like"),
                                   Color(1.0f, 0.353f, 0.431f, 1.0f));
    // Like starts dimmed through its group's alpha, and the dialog gets the group along with the
    // button so it can change both.
    UI::CanvasGroup* likeGroup =
        Group(static_cast<UI::RectTransform*>(like->transform()), FinishCommunityDialog::kDimmed);
    // The pivot is at the left end, so the count grows to the right from 30 and stays clear of the
    // like button, which ends at 5. The dash stands until a number is known.
    UI::Text* likes = Label(Common::Rect("LikesText", card, {0.5f, 1}, {0.5f, 1}, {0, 0.5f}, {30, rowY}, {300, 120}),
                            "\u2013", 72, theme.text, UI::TextAnchor::MiddleLeft);
    UI::Button* backToArt = RoundButton("BackToArtButton", card, {0, 1}, {150, rowY}, 150,
                                        IconPath("community", "back_art"), theme.background);
    UI::Text* publishText = nullptr;
    // Publish covers -320 to 320 around the middle, the same place as like and its count, so the
    // two sets must not be visible together. Back to art covers 75 to 225 from the card's left
    // edge and publish starts at 340, so those two can be.
    UI::Button* publish = PillButton("PublishButton", card, {0.5f, 1}, {0, rowY}, {640, 160},
                                     Tr("Dialogs/Community/Publish"), &publishText);

    // Other users' versions in a row that scrolls sideways.
    const float listY = rowY - 330;
    const CommunityParts::Row list = CommunityParts::SidewaysRow(card, listY, size.x - 80, "ItemsContainer");
    UI::ScrollRect* scroll = list.scroll;
    UI::RectTransform* content = list.content;
    UI::CanvasGroup* refresh = list.refreshIcon;

    // The empty notice takes the list's place at the same height, its first line in the upper half
    // and its second in the lower. It starts hidden; the dialog writes both texts.
    UI::RectTransform* empty = Centered("NoPicturesIcon", card, {0.5f, 1}, {0, listY}, {size.x - 120, kItem});
    UI::Text* empty1 =
        Label(Common::Rect("Text1", empty, {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "", 54, theme.text);
    UI::Text* empty2 =
        Label(Common::Rect("Text2", empty, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "", 44, theme.textMuted);
    empty->gameObject()->SetActive(false);

    // Added as the card's last child, so the toast draws over the picture, whose upper part it
    // covers from -205 to -355.
    Common::CommunityImageNotification* toast = Toast(card, {0, -280});

    auto* dialog = root->gameObject()->AddComponent<FinishCommunityDialog>();
    dialog->backImage = back;
    dialog->finishMainImage = finish->rawImage;
    dialog->communityNotification = toast;
    // The thumbnail template is put under the root and not in the items container, so it is kept
    // apart from the items listed there.
    dialog->uploadedItemPref = ItemTemplate(root);
    dialog->freeModeCM = freeMode;
    dialog->itemsContainer = content;
    dialog->mainImage = mainImage;
    dialog->overlayImage = overlay;
    dialog->contentScroll = scroll;
    dialog->noPicturesIcon = empty->gameObject();
    dialog->noPicturesText1 = empty1;
    dialog->noPicturesText2 = empty2;
    dialog->likesText = likes;
    dialog->publishButtonText = publishText;
    dialog->likeButton = like;
    dialog->likeButtonGroup = likeGroup;
    dialog->publishButton = publish;
    dialog->backToArtButton = backToArt;
    dialog->refreshIcon = refresh;
    dialog->countPublicationsText = count;
    dialog->countPublicationsGo = counter->gameObject();
    // Without a game manager the loader is left as it is, so the dialog can still be built.
    if (GameManager* app = GameManager::Instance.get()) dialog->loader = app->communityImagesLoader;
    Ref<FinishCommunityDialog> ref(dialog);
    close->onClick.Subscribe([ref] {
        if (ref) ref->CloseDialog();
    });
    return dialog;
}

}  // namespace

namespace CommunityParts {
// The rect is placed by its centre, so half the size is added to keep the top edge 200 below the
// card's top: 1040 gives a centre of -720. The inset of 16 leaves a picture 1008 square.
Picture PictureFrame(UI::RectTransform* card, float size) {
    const UiTheme& theme = UiTheme::Get();
    UI::RectTransform* frame = Centered("MainFrame", card, {0.5f, 1}, {0, -200 - size * 0.5f}, {size, size});
    RoundedImage(Stretch("Card", frame), 44, theme.background);
    UI::RectTransform* mainRt = Stretch("MainImage", frame);
    mainRt->SetOffsetMin({16, 16});
    mainRt->SetOffsetMax({-16, -16});
    Picture picture;
    picture.main = mainRt->gameObject()->AddComponent<UI::RawImage>();
    picture.main->raycastTarget = false;
    UI::RectTransform* overlayRt = Stretch("OverlayImage", frame);
    overlayRt->SetOffsetMin({16, 16});
    overlayRt->SetOffsetMax({-16, -16});
    // The veil is added after the picture and has the same inset, so it covers it fully. It comes
    // out opaque, and a caller that wants the picture visible at once has to clear its alpha.
    picture.overlay = RoundedImage(overlayRt, 30, Color(0.96f, 0.95f, 0.94f, 1.0f));
    picture.overlay->raycastTarget = false;
    return picture;
}
Row SidewaysRow(UI::RectTransform* card, float y, float width, const char* contentName) {
    UI::RectTransform* scrollRt = Centered("ContentScroll", card, {0.5f, 1}, {0, y}, {width, kItem + 60});
    // Clips the thumbnails that run past the row's ends; without it they would draw over the
    // card's edge and beyond.
    scrollRt->gameObject()->AddComponent<UI::RectMask2D>();
    // Catches the drags between the items.
    scrollRt->gameObject()->AddComponent<UI::Image>()->SetColor(Color(1, 1, 1, 0));
    Row out;
    out.scroll = scrollRt->gameObject()->AddComponent<UI::ScrollRect>();
    out.scroll->horizontal = true;
    out.scroll->vertical = false;
    // The content is pinned to the left edge at full height with its pivot on the left, so it
    // grows to the right as items arrive. Its width starts at 0 and is set by the fitter below.
    out.content = Common::Rect(contentName, scrollRt, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* row = out.content->gameObject()->AddComponent<UI::HorizontalLayoutGroup>();
    row->SetSpacing(30);
    row->SetPadding({30, 30, 30, 30});
    // The layout places the items but neither sizes nor stretches them, so each keeps its own 280
    // by 280.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildAlignment(UI::TextAnchor::MiddleLeft);
    // Gives the content the width of its items, without which there would be nothing to scroll.
    // Three items need 3 x 280 + 2 x 30 + 60 = 960 and fit in the finish dialog's 1240; four need
    // 1270, so scrolling starts there.
    out.content->gameObject()->AddComponent<UI::ContentSizeFitter>()->SetHorizontalFit(
        UI::ContentSizeFitter::FitMode::PreferredSize);
    out.scroll->content = out.content;
    // The icon is a child of the card, not of the scroll area, so it neither moves with the items
    // nor gets clipped. Being added after the row it draws over its start, so it must let drags
    // through.
    UI::RectTransform* refreshRt = Centered("RefreshIcon", card, {0, 1}, {70, y}, {80, 80});
    Scenes::IconImage(refreshRt, IconPath("menu", "loading"));
    out.refreshIcon = Scenes::Group(refreshRt, 0.0f);
    out.refreshIcon->blocksRaycasts = false;
    return out;
}
// The functions from here on forward to the helpers of the same name in the unnamed namespace
// above. The Scenes:: prefix is needed: without it the name would resolve to the forwarding
// function itself, which would then call itself without end.
UI::Image* IconImage(UI::RectTransform* rt, const std::string& path, Color color) {
    return Scenes::IconImage(rt, path, color);
}
std::string IconPath(const std::string& area, const std::string& name) { return Scenes::IconPath(area, name); }
Common::CommunityImageNotification* Toast(UI::RectTransform* parent, Vector2 position) {
    return Scenes::Toast(parent, position);
}
Remote::UploadedItem* ItemTemplate(Transform* parent) { return Scenes::ItemTemplate(parent); }
// Leaves out the caption, so a button made through here is icon only.
UI::Button* RoundButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position, float diameter,
                        const std::string& icon, Color surface) {
    return Scenes::RoundButton(name, parent, anchor, position, diameter, icon, surface);
}
UI::Button* PillButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                       const std::string& caption) {
    return Scenes::PillButton(name, parent, anchor, position, size, caption);
}
UI::Image* Backdrop(UI::RectTransform* root) { return Scenes::Backdrop(root); }
UI::RectTransform* Card(UI::RectTransform* root, Vector2 size, float y) { return Scenes::Card(root, size, y); }
UI::CanvasGroup* Group(UI::RectTransform* rt, float alpha) { return Scenes::Group(rt, alpha); }
}  // namespace CommunityParts

// Call it once per finish screen, since each call adds widgets and handlers anew. `finish` must
// not be null, and its rawImage and finishImageNotification have to be set beforehand, because
// they are read and passed on here and later changes to them do not reach the dialog or the
// bubble.
void BuildFinishCommunity(FinishScreenManager* finish, ColoringFreeModeManager* freeMode, UI::RectTransform* row,
                          UI::RectTransform* top, UI::RectTransform* front) {
    const UiTheme& theme = UiTheme::Get();
    // The share sheet knows which phone apps this desktop stands in for.
    auto sheet = std::make_shared<ShareSheet>();
    ShareSettings share;
    Configs::ConfigLoader::Load("share.json", share);
    sheet->targetApps = share.targetApps;
    finish->shareSheet = sheet;

    // The finish toast's marks for a publication, which the bubble's uploads show.
    if (FinishImageNotification* note = finish->finishImageNotification.get()) {
        auto mark = [&](const char* name, Color color, const std::string& icon) {
            return ToastMark(note->transform(), name, color, icon);
        };
        note->iconPublishSuccess = mark("IconPublishSuccess", note->colorTextSuccess, IconPath("community", "publish"));
        note->iconPublishFailed = mark("IconPublishFailed", note->colorTextFailed, IconPath("finish", "cross"));
    }
    UI::Button* community =
        RoundButton("CommunityButton", row, {0.5f, 0.5f}, {320, 30}, 170, IconPath("community", "community"),
                    theme.accent, Tr("Coloring/Finish/Community"));
    // Share to sits in the top strip under rating, clear of the toast; its bubble hangs below it.
    UI::Button* shareTo =
        RoundButton("ShareToButton", top, {1, 1}, {-120, -300}, 150, IconPath("community", "share_to"), theme.surface);
    // RoundButton leaves icons white, so on the surface colour this one is tinted like text. The
    // path depends on the child names RoundButton gives, and renaming either would leave Find
    // without a result.
    shareTo->transform()->Find("Disc/Icon")->gameObject()->GetComponent<UI::Image>()->SetColor(theme.text);
    // The button's ring shows while the bubble is away.
    UI::RectTransform* ring = Centered("ActiveIcon", shareTo->transform(), {0.5f, 0.5f}, {0, 0}, {176, 176});
    Color ringColor = theme.accent;
    ringColor.a = 0.28f;
    RoundedImage(ring, 98, ringColor)->raycastTarget = false;
    ring->SetAsFirstSibling();

    // The bubble: publish at once, or send to one of the phone's apps; a narrow column, so that
    // it stays on the screen under a button at the edge.
    const Vector2 bubbleSize{200, 730};
    // The position here is provisional: the bubble component gets both its own rect and the
    // button's, which lets it place itself against the button.
    UI::RectTransform* bubbleRt = Centered("ShareToBubble", front, {0.5f, 0.5f}, {0, 0}, bubbleSize);
    Shadow(bubbleRt, bubbleSize, 60);
    RoundedImage(Stretch("Surface", bubbleRt), 60, theme.surface);
    // A square turned by 45 degrees forms the pointer. Its centre is 10 above the top edge and
    // half its diagonal is about 42, so the tip rises some 52 above the bubble, slightly less for
    // the rounded corner, while the lower half merges with the surface.
    UI::RectTransform* tail = Centered("Tail", bubbleRt, {0.5f, 1}, {0, 10}, {60, 60});
    tail->SetLocalEulerAngles({0, 0, 45});
    RoundedImage(tail, 8, theme.surface)->raycastTarget = false;
    auto* bubble = bubbleRt->gameObject()->AddComponent<ShareToBubble>();
    // The bubble's object stays active while hidden, so alpha 0 is not enough: raycasts and
    // interaction are off as well, or its unseen buttons would catch touches.
    UI::CanvasGroup* bubbleGroup = Group(bubbleRt, 0.0f);
    bubbleGroup->blocksRaycasts = false;
    bubbleGroup->interactable = false;
    bubble->canvasGroup = bubbleGroup;
    bubble->rectBubble = bubbleRt;
    bubble->rectShareToButton = static_cast<UI::RectTransform*>(shareTo->transform());
    bubble->shareToButtonActiveIcon = ring->gameObject();
    bubble->freeModeCM = freeMode;
    bubble->notification = finish->finishImageNotification;
    // The four buttons are 180 apart, which leaves gaps of 30 between discs of 150. The outer ones
    // reach 345 from the middle and the bubble 365, so 20 remains at each end; a fifth button
    // needs 180 more height.
    UI::Button* publish = RoundButton("PublishBubbleButton", bubbleRt, {0.5f, 0.5f}, {0, 270}, 150,
                                      IconPath("community", "publish"), Color(0.298f, 0.718f, 0.51f, 1.0f));
    UI::Button* instagram = RoundButton("InstagramButton", bubbleRt, {0.5f, 0.5f}, {0, 90}, 150,
                                        IconPath("community", "instagram"), Color(0.882f, 0.188f, 0.424f, 1.0f));
    UI::Button* whatsapp = RoundButton("WhatsAppButton", bubbleRt, {0.5f, 0.5f}, {0, -90}, 150,
                                       IconPath("community", "whatsapp"), Color(0.145f, 0.827f, 0.4f, 1.0f));
    UI::Button* tiktok = RoundButton("TikTokButton", bubbleRt, {0.5f, 0.5f}, {0, -270}, 150,
                                     IconPath("community", "tiktok"), Color(0.09f, 0.09f, 0.11f, 1.0f));

    // The dialogs sit above the finish screen, on a canvas laid out like it.
    GameObject* canvasGo = GameObject::CreateWith<UI::RectTransform>("CommunityDialogCanvas");
    canvasGo->AddComponent<UI::Canvas>()->sortingOrder = 30;
    // Sizes in the dialogs are in units of this 1440 by 2560 reference; the dialog's card of 1320
    // leaves 60 on each side.
    canvasGo->AddComponent<UI::CanvasScaler>()->referenceResolution = {1440.0f, 2560.0f};
    auto* scaler = canvasGo->AddComponent<Core::DeviceCanvasScaler>();
    GameManager* app = GameManager::Instance.get();
    // The config is optional: the scaler gets null when there is no game manager or it holds no
    // config.
    scaler->gameConfig = app && app->config ? app->config.get() : nullptr;
    auto* canvasRt = static_cast<UI::RectTransform*>(canvasGo->transform());
    FinishCommunityDialog* dialog = BuildDialog(canvasRt, finish, freeMode);
    // The popup is built after the dialog, so it is the later sibling and draws above it when both
    // are open.
    MorePublicationsPopup* popup = BuildPopup(canvasRt);
    dialog->publicationsPopup = popup;
    finish->communityDialog = dialog;
    finish->publicationsPopup = popup;

    // The buttons may outlive what they act on, so the handlers capture Refs and look the target
    // up at click time.
    Ref<FinishScreenManager> finishRef(finish);
    Ref<ShareToBubble> bubbleRef(bubble);
    community->onClick.Subscribe([finishRef] {
        PlayClick();
        if (FinishScreenManager* f = finishRef.get()) f->OnComunitiButtonClick();
    });
    shareTo->onClick.Subscribe([bubbleRef, finishRef] {
        PlayClick();
        if (ShareToBubble* b = bubbleRef.get()) b->ToggleBubble();
    });
    publish->onClick.Subscribe([bubbleRef] {
        if (ShareToBubble* b = bubbleRef.get()) {
            // Publishing is started before the bubble is hidden, and both steps are skipped when
            // the bubble is gone.
            b->PublishImage();
            b->HideBubble();
        }
    });
    // Makes the click handler for one app from the finish screen's method for it, so the three
    // buttons differ only in that method. The share call comes first, and each Ref is tested by
    // itself, so the bubble is hidden even when the finish screen is no longer there.
    auto toApp = [bubbleRef, finishRef](void (FinishScreenManager::*click)()) {
        return [bubbleRef, finishRef, click] {
            if (FinishScreenManager* f = finishRef.get()) (f->*click)();
            if (ShareToBubble* b = bubbleRef.get()) b->HideBubble();
        };
    };
    instagram->onClick.Subscribe(toApp(&FinishScreenManager::OnShareToInstagramClick));
    whatsapp->onClick.Subscribe(toApp(&FinishScreenManager::OnShareToWhatsAppClick));
    tiktok->onClick.Subscribe(toApp(&FinishScreenManager::OnShareToTikTokClick));
}

}  // namespace Tintora::Scenes

/*
 * Builds the community dialog under a canvas of its own: backdrop, card, large picture, vote and
 * colour buttons, a sideways list and a toast. The widgets come first, then the dialog component
 * is added to a still inactive object and receives pointers to them, so the dialog can drive parts
 * it didn't create. The builder leaves the dialog closed, stores it in the holder if there is one,
 * and starts a coroutine that warms it up after two frames. Only the close button is wired here;
 * the other buttons are handed over unwired.
 */
#include "app/scenes/MenuCommunityBuilder.hpp"

#include "app/common/CommunityImageNotification.hpp"
#include "app/common/DeviceCanvasScaler.hpp"
#include "app/common/UiParts.hpp"
#include "app/common/UiRects.hpp"
#include "app/common/UiTheme.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/dialogs/CommunityDialog.hpp"
#include "app/menu/dialogs/MenuDialogsManager.hpp"
#include "app/remote/UploadedItem.hpp"
#include "app/scenes/ColoringCommunityBuilder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using Tintora::Common::Centered;
using Tintora::Common::Label;
using Tintora::Common::RoundedImage;
using Tintora::Common::Stretch;
using Tintora::Common::UiTheme;
namespace Parts = Tintora::Scenes::CommunityParts;

namespace Tintora::Scenes {

namespace {

const Color kLike{1.0f, 0.353f, 0.431f, 1.0f};

std::string Tr(const std::string& term) { return Common::CommunityImageNotification::Translate(term); }

UI::Image* Glyph(UI::RectTransform* rt, const std::string& path, Color color) {
    return Parts::IconImage(rt, path, color);
}

// Once the canvas has its size, the closed dialog is made ready to draw: its first opening is
// then as quick as any later one.
Routine WarmUpWhenLaidOut(Ref<Dialogs::CommunityDialog> dialog) {
    // The reference is a by-value parameter, so it lives in the coroutine's own frame across both
    // waits. The dialog can be destroyed in the meantime, which is why it is tested before the
    // call.
    co_await NextFrame();
    co_await NextFrame();
    if (dialog) dialog->WarmUp();
}

}  // namespace

// `holder` may be null: the dialog is then still built and returned, but nobody else is told about
// it.
Dialogs::CommunityDialog* BuildMenuCommunity(Transform* root, Menu::MenuDialogsManager* holder) {
    const UiTheme& theme = UiTheme::Get();
    GameObject* canvasGo = GameObject::CreateWith<UI::RectTransform>("CommunityDialogCanvas", root);
    canvasGo->AddComponent<UI::Canvas>()->sortingOrder = 20;
    canvasGo->AddComponent<UI::CanvasScaler>()->referenceResolution = {1440.0f, 2560.0f};
    canvasGo->AddComponent<Core::DeviceCanvasScaler>()->gameConfig = Menu::MenuApp::Config();
    auto* canvasRt = static_cast<UI::RectTransform*>(canvasGo->transform());

    UI::RectTransform* dialogRt = Stretch("CommunityDialog", canvasRt);
    // References are set before the component wakes, so its buttons are bound when it does.
    dialogRt->gameObject()->SetActive(false);
    UI::Image* back = Parts::Backdrop(dialogRt);
    const Vector2 size{1320, 1960};
    UI::RectTransform* card = Parts::Card(dialogRt, size, -40);

    Label(Centered("Title", card, {0.5f, 1}, {0, -100}, {800, 110}), Tr("Dialogs/Community/Title"), 72, theme.text);
    UI::Button* close = Parts::RoundButton("CloseButton", card, {1, 1}, {-110, -100}, 130,
                                           Parts::IconPath("community", "close"), theme.background);

    // The publication large.
    const float big = 1040.0f;
    const Parts::Picture picture = Parts::PictureFrame(card, big);
    UI::RawImage* mainImage = picture.main;
    UI::Image* overlay = picture.overlay;

    // Like with its count and the dislikes beside, the colour button at the right.
    const float rowY = -200 - big - 130;
    // The row hangs from the card's top edge, as its anchors have y = 1: rowY = -200 - 1040 - 130
    // = -1370. Everything in the row and the list below is placed from rowY, so changing `big`
    // moves them all together.
    UI::Button* like =
        Parts::RoundButton("LikeButton", card, {0, 1}, {150, rowY}, 170, Parts::IconPath("community", "like"), kLike);
    UI::CanvasGroup* likeGroup =
        Parts::Group(static_cast<UI::RectTransform*>(like->transform()), Dialogs::CommunityDialog::kDimmed);
    // The two counts share the row without touching. Likes are 100 high and centred 30 above rowY,
    // so they reach down to rowY - 20; dislikes are 60 high and centred 50 below, so they reach up
    // to the same height. The dash stands in until a count is set.
    UI::Text* likes = Label(Common::Rect("LikesText", card, {0, 1}, {0, 1}, {0, 0.5f}, {260, rowY + 30}, {260, 100}),
                            "\u2013", 72, theme.text, UI::TextAnchor::MiddleLeft);
    UI::RectTransform* dislikeIcon = Centered("DislikeIcon", card, {0, 1}, {285, rowY - 50}, {44, 44});
    Glyph(dislikeIcon, Parts::IconPath("finish", "cross"), theme.textMuted);
    UI::Text* dislikes =
        Label(Common::Rect("DislikesText", card, {0, 1}, {0, 1}, {0, 0.5f}, {320, rowY - 50}, {200, 60}), "\u2013", 44,
              theme.textMuted, UI::TextAnchor::MiddleLeft);
    UI::Button* colour =
        Parts::PillButton("ColoringButton", card, {1, 1}, {-380, rowY}, {560, 160}, Tr("Dialogs/Community/Color"));
    // The badge sits on the button's top right corner, and a radius of 42 on an 84 unit square
    // makes it a circle. It starts hidden and is handed to the dialog as an object to switch on.
    UI::RectTransform* adIcon = Centered("AdIcon", colour->transform(), {1, 1}, {-20, -10}, {84, 84});
    RoundedImage(adIcon, 42, theme.surface);
    UI::RectTransform* adGlyph = Stretch("Glyph", adIcon);
    adGlyph->SetOffsetMin({12, 12});
    adGlyph->SetOffsetMax({-12, -12});
    Glyph(adGlyph, Parts::IconPath("menu", "ad_icon"), Color::white());
    adIcon->gameObject()->SetActive(false);

    // The publication first, then the other versions, in a row that scrolls sideways.
    const float listY = rowY - 330;
    // listY is -1370 - 330 = -1700, and the row is 1320 - 80 = 1240 units wide.
    const Parts::Row list = Parts::SidewaysRow(card, listY, size.x - 80, "ItemsParent");
    UI::ScrollRect* scroll = list.scroll;
    UI::RectTransform* content = list.content;
    UI::CanvasGroup* refresh = list.refreshIcon;

    Common::CommunityImageNotification* toast = Parts::Toast(card, {0, -280});

    auto* dialog = dialogRt->gameObject()->AddComponent<Dialogs::CommunityDialog>();
    dialog->backImage = back;
    Remote::UploadedItem* item = Parts::ItemTemplate(dialogRt);
    // The item shown large wears an accent ring around its card.
    UI::RectTransform* mark = Stretch(Dialogs::CommunityDialog::SelectedMark, item->transform());
    // The ring belongs to the template, so copies of the item carry their own, named by the
    // dialog's constant. It reaches 10 units past the item on each side, and as the first sibling
    // it is drawn behind the card, leaving just the rim visible.
    mark->SetOffsetMin({-10, -10});
    mark->SetOffsetMax({10, 10});
    mark->SetSiblingIndex(0);
    RoundedImage(mark, 46, theme.accent)->raycastTarget = false;
    mark->gameObject()->SetActive(false);
    dialog->uploadedItemPref = item;
    dialog->communityNotification = toast;
    dialog->mainImage = mainImage;
    dialog->itemsParent = content;
    dialog->overlayImage = overlay;
    dialog->likesText = likes;
    dialog->dislikesText = dislikes;
    dialog->contentScroll = scroll;
    dialog->coloringButton = colour;
    dialog->likeButton = like;
    dialog->likeButtonGroup = likeGroup;
    dialog->refreshIcon = refresh;
    dialog->adIcon = adIcon->gameObject();
    Ref<Dialogs::CommunityDialog> ref(dialog);
    close->onClick.Subscribe([ref] {
        if (ref) ref->CloseDialog();
    });
    if (holder) holder->communityDialog = dialog;
    // The coroutine is started on the canvas, whose object is active, because the dialog's own
    // object is still inactive here.
    StartCoroutine(canvasGo->GetComponent<UI::Canvas>(), WarmUpWhenLaidOut(dialog));
    return dialog;
}

}  // namespace Tintora::Scenes

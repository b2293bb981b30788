/*
 * Builds the object trees of dialogs under a given parent and returns each dialog's component with
 * its root inactive. MakeCard lays out the root, backdrop, shadow and card; the dialog component
 * is added to the root; labels, buttons and stages go under the card with their clicks bound to
 * it; Finish hands over the backdrop and switches the root off. MessageDialog makes that whole run
 * for the plain dialogs, while the download, rating and save-progress ones are laid out by hand.
 * Contents are anchored at the card's centre, so heights are counted down from top, half the
 * card's height.
 */
#include "app/menu/dialogs/DialogsBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/common/UiTheme.hpp"
#include "app/dialogs/DownloadingBundleDialog.hpp"
#include "app/common/BalancedText.hpp"
#include "app/dialogs/RateUsDialog.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/dialogs/TikTokDialog.hpp"
#include "app/menu/dialogs/DialogText.hpp"
#include "app/menu/dialogs/NotificationsDialog.hpp"
#include "app/menu/dialogs/RestartDialog.hpp"
#include "app/menu/dialogs/SaveProgressDialog.hpp"
#include "app/menu/dialogs/SimpleDialog.hpp"
#include "app/menu/dialogs/SystemSettingsDialog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/services/OverlayUi.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Engine::UI;
using Tintora::Common::UiTheme;

namespace Tintora::Menu {

namespace {

using Image = Engine::UI::Image;

// The theme's sizes are for a 360-wide screen; dialogs live on the 1080-wide reference canvas.
constexpr float K = 3.0f;

const UiTheme& Theme() { return UiTheme::Get(); }
// A theme size of 16 becomes 48 on the canvas.
int FontSize(int themeSize) { return static_cast<int>(static_cast<float>(themeSize) * K); }

RectTransform* Rect(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos,
                    Vector2 size) {
    // The cast holds because CreateWith is asked for a RectTransform as the object's transform.
    // Everything here gets a middle pivot, so a position names the centre of an element, not its
    // corner.
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// Anchors on the parent's corners with a zero size delta make the element exactly as large as its
// parent, whatever that size is.
RectTransform* Stretch(const char* name, Transform* parent) {
    return Rect(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}
// Both anchors meet in the parent's middle, so the size is taken as it is and the position is the
// offset from that middle.
RectTransform* Centered(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    return Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

Image* Rounded(const char* name, Transform* parent, Vector2 pos, Vector2 size, Color color, float radius,
               float softness = 1.0f) {
    // Slicing keeps the corners at their radius while the middle stretches. A radius of half the
    // side of a square gives a circle, which the progress ring and the corner close button use.
    auto* img = Centered(name, parent, pos, size)->gameObject()->AddComponent<Image>();
    img->SetSprite(UiTheme::RoundedSprite(radius, softness));
    img->SetType(Image::Type::Sliced);
    img->SetColor(color);
    return img;
}

// A term of the language files, shown in the current language and following its changes.
struct TermKey {
    // Only the pointer is kept, so the characters must outlive the key; the terms passed in this
    // code are string literals.
    const char* key;
};
// The separate type picks the Label overload that translates. A bare string such as "0%" goes to
// the other overload and is shown as given.
TermKey Tr(const char* term) { return {term}; }

Text* Label(const char* name, Transform* parent, Vector2 pos, Vector2 size, const std::string& text, int fontSize,
            Color color) {
    auto* t = Centered(name, parent, pos, size)->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    // Longer languages shrink to fit rather than lose their last words.
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMaxSize(fontSize);
    // Best fit may go down to three fifths of the asked size: 48 gives 144 / 5, so 28. The lower
    // bound of 1 matters for a size of 1, where the whole-number division would give 0.
    t->SetResizeTextMinSize(std::max(1, fontSize * 3 / 5));
    // The term stays empty here, so DialogText sets just the font and direction, and a text
    // written by a dialog survives a language change.
    t->gameObject()->AddComponent<DialogText>();
    t->gameObject()->AddComponent<Common::BalancedText>();
    return t;
}

Text* Label(const char* name, Transform* parent, Vector2 pos, Vector2 size, TermKey term, int fontSize, Color color) {
    Text* t = Label(name, parent, pos, size, Localization::GetTranslation(term.key), fontSize, color);
    // Setting the term does not apply it, which is why the text was already translated for the
    // call above. From here on DialogText fetches the translation itself whenever it applies.
    t->gameObject()->GetComponent<DialogText>()->term = term.key;
    return t;
}

Image* StarImage(const char* name, Transform* parent, Vector2 pos, float size, Color color) {
    auto* img = Centered(name, parent, pos, {size, size})->gameObject()->AddComponent<Image>();
    img->SetSprite(Engine::OverlayUi::StarSprite());
    img->SetColor(color);
    return img;
}

// Scales the colour channels and leaves alpha alone, so a pressed translucent button darkens
// without becoming more see-through.
Color Shade(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

// The button tints its graphic from `color` itself: lighter under the pointer, darker pressed.
Button* TintedButton(Graphic* graphic, Color color) {
    auto* button = graphic->gameObject()->AddComponent<Button>();
    button->targetGraphic = graphic;
    button->colors.normalColor = color;
    button->colors.highlightedColor = Color::Lerp(color, Color::white(), 0.12f);
    button->colors.pressedColor = Shade(color, 0.85f);
    // The disabled tint multiplies the alpha rather than replacing it: an opaque colour goes to
    // 0.4, one at 0.5 goes to 0.2.
    Color disabled = color;
    disabled.a *= 0.4f;
    button->colors.disabledColor = disabled;
    return button;
}

// The root carries the dialog component and is what gets switched on and off; card is the parent
// for the contents; size is in canvas units and is what callers measure their layout from.
struct Card {
    GameObject* root = nullptr;
    RectTransform* card = nullptr;
    Vector2 size;
};

// The dialog's root with its backdrop, shadow and card; the dialog component is added by the
// caller and given the backdrop.
Card MakeCard(const char* name, Transform* parent, Vector2 size) {
    const UiTheme& theme = Theme();
    Card c;
    c.size = size;
    c.root = Stretch(name, parent)->gameObject();
    // The backdrop must stay the root's first child, because BackOf finds it by index 0. Being
    // first also puts it behind the shadow and the card.
    auto* back = Stretch("Back", c.root->transform())->gameObject()->AddComponent<Image>();
    Color dim = theme.backdrop;
    // The backdrop starts fully transparent and keeps the theme's other channels, so raising its
    // alpha is enough to show it.
    dim.a = 0.0f;
    back->SetColor(dim);
    // The shadow reaches soft / 2 past the card on each side, and its corner radius grows by the
    // same amount so that both outlines stay parallel. It sits 18 units lower than the card.
    const float soft = theme.shadowSoftness * K;
    Rounded("Shadow", c.root->transform(), {0, -6 * K}, {size.x + soft, size.y + soft}, theme.shadow,
            theme.cardRadius * K + soft / 2, soft);
    c.card = Rounded("Card", c.root->transform(), {0, 0}, size, theme.surface, theme.cardRadius * K)->rectTransform();
    return c;
}

// Valid only for a root made by MakeCard, whose child 0 is the backdrop image.
Image* BackOf(const Card& c) { return c.root->transform()->GetChild(0)->gameObject()->GetComponent<Image>(); }

Button* AccentButton(const char* name, Transform* parent, Vector2 pos, float width, TermKey text) {
    const UiTheme& theme = Theme();
    // The image is the button's target graphic and the label is its child, so the tints change the
    // pill and leave the text colour as it is.
    Image* img = Rounded(name, parent, pos, {width, theme.buttonHeight * K}, theme.accent, theme.buttonRadius * K);
    Button* button = TintedButton(img, theme.accent);
    Label("Label", img->transform(), {0, 0}, {width, theme.buttonHeight * K}, text, FontSize(theme.buttonTextSize),
          theme.onAccent);
    return button;
}

Button* TextButton(const char* name, Transform* parent, Vector2 pos, float width, TermKey text) {
    const UiTheme& theme = Theme();
    // The label keeps its DialogText, so the button's text still follows the language after the
    // balancing component is removed below.
    Text* label = Label(name, parent, pos, {width, 36 * K}, text, FontSize(theme.bodySize), theme.accent);
    // The label is the button: its whole width stays a target.
    if (auto* balanced = label->gameObject()->GetComponent<Common::BalancedText>()) DestroyImmediate(balanced);
    return TintedButton(label, theme.accent);
}

// A stage covers the whole card and draws nothing itself; its group lets everything under it fade
// together. Stages of one dialog lie over each other, so the ones not in use are left inactive.
CanvasGroup* Stage(const char* name, Transform* parent) {
    return Stretch(name, parent)->gameObject()->AddComponent<CanvasGroup>();
}

// The last step of every build: D needs a backImage field, and the root is switched off only after
// the whole tree has been put together, so the dialog waits hidden until it is opened.
template <class D>
D* Finish(const Card& c, D* dialog) {
    dialog->backImage = BackOf(c);
    c.root->SetActive(false);
    return dialog;
}

// A title, a body text and one accent button: the shape of the small dialogs.
template <class D>
D* MessageDialog(const char* name, Transform* parent, const char* title, const char* body, const char* ok,
                 std::function<void(D*)> onOk, bool withCancel) {
    const UiTheme& theme = Theme();
    // The extra 30 theme units make room for the cancel button. With it the card is 810 high, so
    // top is 405, the accent button sits at -135 and the cancel button at -300, above the lower
    // edge at -405. Without it the card is 720 high and the accent button sits at -180.
    const Vector2 size{300 * K, (withCancel ? 270 : 240) * K};
    Card c = MakeCard(name, parent, size);
    auto* dialog = c.root->AddComponent<D>();
    const float top = size.y / 2;
    Label("Title", c.card, {0, top - 50 * K}, {size.x - 2 * theme.spacing * K, 40 * K}, Tr(title),
          FontSize(theme.titleSize), theme.text);
    Label("Body", c.card, {0, top - 112 * K}, {size.x - 2 * theme.spacing * K, 70 * K}, Tr(body),
          FontSize(theme.bodySize), theme.textMuted);
    Button* okButton = AccentButton("OkButton", c.card, {0, top - 180 * K}, size.x - 2 * theme.spacing * K, Tr(ok));
    // The callback gets the dialog passed in, so callers can give a captureless lambda that names
    // the method to run. The button lives under the same root as the dialog it points to.
    okButton->onClick.Subscribe([dialog, onOk] { onOk(dialog); });
    if (withCancel) {
        // Declining goes straight to CloseDialog, unlike the accent button, whose action the
        // caller chooses.
        TextButton("CloseButton", c.card, {0, top - 235 * K}, size.x, Tr("Dialogs/Common/NotNow"))
            ->onClick.Subscribe([dialog] { dialog->CloseDialog(); });
    }
    return Finish(c, dialog);
}

}  // namespace

Transform* DialogsBuilder::BuildDialogCanvas(const char* name, int sortingOrder) {
    // The canvas is created without a parent. Its transform is returned so that it can serve as
    // the parent for the Build methods here.
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>(name);
    canvasGo->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    canvasGo->AddComponent<CanvasScaler>();
    return canvasGo->transform();
}

Dialogs::DownloadingBundleDialog* DialogsBuilder::BuildDownloadingBundleDialog(Transform* parent) {
    const UiTheme& theme = Theme();
    const Vector2 size{300 * K, 300 * K};
    Card c = MakeCard("DownloadingBundleDialog", parent, size);
    auto* dialog = c.root->AddComponent<Dialogs::DownloadingBundleDialog>();
    const float top = size.y / 2;
    // The width left between the side margins, shared by the texts, the bar and the buttons.
    const float inner = size.x - 2 * theme.spacing * K;

    // Progress: a ring filling round the percent, and a bar under it.
    CanvasGroup* loading = Stage("LoadingStage", c.card);
    Label("Title", loading->transform(), {0, top - 46 * K}, {inner, 40 * K}, Tr("Dialogs/Download/Title"),
          FontSize(theme.titleSize), theme.text);
    const float ring = 96 * K;
    Color track = theme.accent;
    track.a = 0.18f;
    // The ring is three discs on one centre: a faint track, the accent disc that fills by angle,
    // and a smaller disc in the card's colour that covers the middle. The discs are 288 and 240
    // wide, which leaves a band of 24 all round, so the order of creation matters.
    Rounded("IconTrack", loading->transform(), {0, top - 140 * K}, {ring, ring}, track, ring / 2);
    Image* icon =
        Rounded("ProgressIcon", loading->transform(), {0, top - 140 * K}, {ring, ring}, theme.accent, ring / 2);
    // Replaces the sliced type that Rounded has set, since the fill amount needs the filled one.
    // It starts at 0, so just the track shows at first.
    icon->SetType(Image::Type::Filled);
    icon->SetFillMethod(Image::FillMethod::Radial360);
    icon->SetFillOrigin(2);
    icon->SetFillClockwise(true);
    icon->SetFillAmount(0.0f);
    Rounded("IconHole", loading->transform(), {0, top - 140 * K}, {ring - 16 * K, ring - 16 * K}, theme.surface,
            (ring - 16 * K) / 2);
    // Created after the hole, so it is drawn on top of it. It has no term, and a language change
    // therefore does not overwrite the percentage.
    Text* percent = Label("ProgressText", loading->transform(), {0, top - 140 * K}, {ring, 40 * K}, "0%",
                          FontSize(theme.titleSize - 4), theme.text);
    const float barH = 10 * K;
    Rounded("BarTrack", loading->transform(), {0, top - 222 * K}, {inner, barH}, track, barH / 2);
    // The fill is inset in its track: half the bar's height, 15 units, at each end and 18 units
    // high against 30. That keeps its square ends off the track's rounded ones.
    Image* fill = Centered("ProgressFill", loading->transform(), {0, top - 222 * K}, {inner - barH, barH * 0.6f})
                      ->gameObject()
                      ->AddComponent<Image>();
    fill->SetColor(theme.accent);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    fill->SetFillAmount(0.0f);
    TextButton("CancelButton", loading->transform(), {0, top - 266 * K}, inner, Tr("Dialogs/Download/Cancel"))
        ->onClick.Subscribe([dialog] { dialog->CloseDialog(); });

    // Failure: what happened, a retry and a way out.
    CanvasGroup* failed = Stage("NotLoadedStage", c.card);
    Label("Title", failed->transform(), {0, top - 46 * K}, {inner, 40 * K}, Tr("Dialogs/Download/FailedTitle"),
          FontSize(theme.titleSize), theme.text);
    Label("Body", failed->transform(), {0, top - 112 * K}, {inner, 70 * K}, Tr("Dialogs/Download/FailedText"),
          FontSize(theme.bodySize), theme.textMuted);
    // No click handler is attached here, unlike the other buttons; the button itself is handed to
    // the dialog as retryButton.
    Button* retry =
        AccentButton("RetryButton", failed->transform(), {0, top - 190 * K}, inner, Tr("Dialogs/Download/Retry"));
    TextButton("CloseButton", failed->transform(), {0, top - 252 * K}, inner, Tr("Dialogs/Download/Close"))
        ->onClick.Subscribe([dialog] { dialog->CloseDialog(); });
    // The failure stage starts both transparent and inactive, so showing it takes activating the
    // object as well as raising the alpha. The loading stage is left visible as the first one.
    failed->alpha = 0.0f;
    failed->gameObject()->SetActive(false);

    dialog->loadingStage = loading;
    dialog->notLoadedStage = failed;
    dialog->retryButton = retry;
    dialog->progressFill = fill;
    dialog->progressIcon = icon;
    dialog->progressText = percent;
    return Finish(c, dialog);
}

Dialogs::RateUsDialog* DialogsBuilder::BuildRateUsDialog(Transform* parent) {
    const UiTheme& theme = Theme();
    const Vector2 size{300 * K, 300 * K};
    Card c = MakeCard("RateUsDialog", parent, size);
    auto* dialog = c.root->AddComponent<Dialogs::RateUsDialog>();
    const float top = size.y / 2;
    const float inner = size.x - 2 * theme.spacing * K;

    // The title hangs on the card and not on a stage, so it stays in place while the three stages
    // change under it.
    Label("Title", c.card, {0, top - 46 * K}, {inner, 40 * K}, Tr("Dialogs/RateUs/Title"), FontSize(theme.titleSize),
          theme.text);

    // The stars: an outline square-ish badge each, with the filled badge as its first child.
    GameObject* starsGo = Stretch("StarsStage", c.card)->gameObject();
    starsGo->AddComponent<CanvasGroup>();
    auto* stars = starsGo->AddComponent<Dialogs::StarsStage>();
    Label("Question", starsGo->transform(), {0, top - 100 * K}, {inner, 60 * K}, Tr("Dialogs/RateUs/Question"),
          FontSize(theme.bodySize), theme.textMuted);
    // The same stars as the store's review card: grey, turning gold.
    stars->dimColor = Color32(204, 209, 219, 255);
    stars->brightColor = Color32(255, 194, 41, 255);
    // The strip holds nothing but the stars, so a child's index in it is the index of the star.
    RectTransform* strip = Centered("Stars", starsGo->transform(), {0, top - 175 * K}, {inner, 48 * K});
    const float star = 40 * K, gap = 8 * K;
    for (int i = 0; i < 5; ++i) {
        // Star 2 stands in the middle. With 120 for a star and 24 for a gap, the centres fall at
        // -288, -144, 0, 144 and 288.
        const float x = (static_cast<float>(i) - 2.0f) * (star + gap);
        Image* outline = StarImage("Star", strip, {x, 0}, star, Color(stars->dimColor));
        Image* filled = StarImage("Filled", outline->transform(), {0, 0}, star, Color(stars->brightColor));
        // The gold star lies over the grey one at alpha 0, so raising the alpha turns a star gold
        // without touching the grey image that the button tints.
        Color f = filled->color();
        f.a = 0.0f;
        filled->SetColor(f);
        Button* button = TintedButton(outline, Color(stars->dimColor));
        // The index is captured by value and counts from zero: the leftmost star reports 0 and the
        // rightmost 4.
        button->onClick.Subscribe([dialog, i] { dialog->OnStarClick(i); });
    }
    // Two fields share this name: the one on the stage takes the strip with the stars, while the
    // one on the dialog, set at the end, takes the stage component itself.
    stars->starsPanel = strip;
    TextButton("LaterButton", starsGo->transform(), {0, top - 252 * K}, inner, Tr("Dialogs/RateUs/Later"))
        ->onClick.Subscribe([dialog] { dialog->OnLaterButtonClick(); });
    // And its close button in the corner.
    Image* close = Rounded("CloseButton", c.card, {size.x / 2 - 28 * K, top - 28 * K}, {27 * K, 27 * K},
                           Color(0.93f, 0.95f, 0.97f, 1.0f), 13.5f * K);
    // Drawn, not a glyph: not every language's font has the cross.
    Image* cross = Centered("Icon", close->transform(), {0, 0}, {15 * K, 15 * K})->gameObject()->AddComponent<Image>();
    cross->SetSpriteFile(Utils::Pathes::AssetsFolder() + "/ui/finish/cross.png");
    cross->SetPreserveAspect(true);
    cross->SetColor(Color(0.40f, 0.43f, 0.50f, 1.0f));
    // The cross lies on top of the circle; without this it would take the pointer in place of the
    // button's own graphic.
    cross->raycastTarget = false;
    TintedButton(close, Color(0.93f, 0.95f, 0.97f, 1.0f))->onClick.Subscribe([dialog] { dialog->OnBackClick(); });

    CanvasGroup* store = Stage("RateUsStage", c.card);
    // Built empty and without a term, so the words come from the dialog, which receives this text
    // as rateUsText.
    Text* storeText = Label("Text", store->transform(), {0, top - 120 * K}, {inner, 90 * K}, "",
                            FontSize(theme.bodySize), theme.textMuted);
    AccentButton("GoToMarketButton", store->transform(), {0, top - 200 * K}, inner, Tr("Dialogs/RateUs/RateButton"))
        ->onClick.Subscribe([dialog] { dialog->OnGoToMarket(); });
    TextButton("NeverButton", store->transform(), {0, top - 256 * K}, inner, Tr("Dialogs/RateUs/Never"))
        ->onClick.Subscribe([dialog] { dialog->OnNeverButtonClick(); });

    // Laid out at the same heights as the store stage, so one can take the other's place without
    // the card changing size.
    CanvasGroup* email = Stage("EmailStage", c.card);
    Label("Text", email->transform(), {0, top - 120 * K}, {inner, 90 * K}, Tr("Dialogs/RateUs/FeedbackText"),
          FontSize(theme.bodySize), theme.textMuted);
    AccentButton("SendEmailButton", email->transform(), {0, top - 200 * K}, inner, Tr("Dialogs/RateUs/SendButton"))
        ->onClick.Subscribe([dialog] { dialog->OnSendEmailButtonClick(); });
    TextButton("NeverButton", email->transform(), {0, top - 256 * K}, inner, Tr("Dialogs/RateUs/Never"))
        ->onClick.Subscribe([dialog] { dialog->OnNeverButtonClick(); });

    // Only the stars stage is left showing, which makes the question the first thing seen.
    for (CanvasGroup* stage : {store, email}) {
        stage->alpha = 0.0f;
        stage->gameObject()->SetActive(false);
    }
    dialog->starsPanel = stars;
    dialog->rateUsStage = store;
    dialog->emailStage = email;
    dialog->rateUsText = storeText;
    return Finish(c, dialog);
}

Dialogs::TikTokDialog* DialogsBuilder::BuildTikTokDialog(Transform* parent) {
    return MessageDialog<Dialogs::TikTokDialog>(
        "TikTokDialog", parent, "Dialogs/TikTok/Title", "Dialogs/TikTok/Text", "Dialogs/TikTok/Ok",
        [](Dialogs::TikTokDialog* d) { d->OnOkClick(); }, true);
}

Dialogs::SystemSettingsDialog* DialogsBuilder::BuildSystemSettingsDialog(Transform* parent) {
    // The shared layout with a cancel button; the accent button runs OnGoToSettingsClick.
    return MessageDialog<Dialogs::SystemSettingsDialog>(
        "SystemSettingsDialog", parent, "Dialogs/SystemSettings/Title", "Dialogs/SystemSettings/Text",
        "Dialogs/SystemSettings/Ok", [](Dialogs::SystemSettingsDialog* d) { d->OnGoToSettingsClick(); }, true);
}

Dialogs::NotificationsDialog* DialogsBuilder::BuildNotificationsDialog(Transform* parent) {
    return MessageDialog<Dialogs::NotificationsDialog>(
        "NotificationsDialog", parent, "Dialogs/Notifications/Title", "Dialogs/Notifications/Text", "Dialogs/Common/Ok",
        [](Dialogs::NotificationsDialog* d) { d->OnRightButtonCLick(); }, true);
}

Dialogs::RestartDialog* DialogsBuilder::BuildRestartDialog(Transform* parent) {
    return MessageDialog<Dialogs::RestartDialog>(
        "RestartDialog", parent, "Dialogs/Restart/Title", "Dialogs/Restart/Text", "Dialogs/Restart/Ok",
        [](Dialogs::RestartDialog* d) { d->OnRightButtonCLick(); }, true);
}

Dialogs::SimpleDialog* DialogsBuilder::BuildSimpleDialog(Transform* parent) {
    // The one message dialog without a cancel button, so it gets the lower card and its single
    // button is the only control built on it.
    return MessageDialog<Dialogs::SimpleDialog>(
        "SimpleDialog", parent, "Dialogs/Simple/Title", "Dialogs/Simple/Text", "Dialogs/Common/Ok",
        [](Dialogs::SimpleDialog* d) { d->OnRightButtonCLick(); }, false);
}

Dialogs::SaveProgressDialog* DialogsBuilder::BuildSaveProgressDialog(Transform* parent) {
    const UiTheme& theme = Theme();
    // Laid out by hand because two pictures stand where the message layout has its body text.
    const Vector2 size{300 * K, 330 * K};
    Card c = MakeCard("SaveProgressDialog", parent, size);
    auto* dialog = c.root->AddComponent<Dialogs::SaveProgressDialog>();
    const float top = size.y / 2;
    const float inner = size.x - 2 * theme.spacing * K;
    Label("Title", c.card, {0, top - 46 * K}, {inner, 40 * K}, Tr("Dialogs/SaveProgress/Title"),
          FontSize(theme.titleSize), theme.text);
    const float preview = 120 * K;
    // The previews are 360 wide with centres 198 to either side of the middle, which leaves a gap
    // of 36 between them. They are created without a texture and handed to the dialog.
    dialog->previewByNumbers = Centered("PreviewByNumbers", c.card, {-66 * K, top - 150 * K}, {preview, preview})
                                   ->gameObject()
                                   ->AddComponent<RawImage>();
    dialog->previewFreeMode = Centered("PreviewFreeMode", c.card, {66 * K, top - 150 * K}, {preview, preview})
                                  ->gameObject()
                                  ->AddComponent<RawImage>();
    // With top at 495 this button sits at -255 and the one below it at -411, inside the lower edge
    // at -495.
    AccentButton("OkButton", c.card, {0, top - 250 * K}, inner, Tr("Dialogs/SaveProgress/Ok"))
        ->onClick.Subscribe([dialog] { dialog->OnRightButtonCLick(); });
    TextButton("CloseButton", c.card, {0, top - 302 * K}, inner, Tr("Dialogs/Common/NotNow"))
        ->onClick.Subscribe([dialog] { dialog->CloseDialog(); });
    return Finish(c, dialog);
}

}  // namespace Tintora::Menu

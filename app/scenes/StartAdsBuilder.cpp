/*
 * Creates the ad managers, the consent and tracking steps and the two rewarded-ad result dialogs,
 * and links them by plain pointers. BuildStartAds reads one config, hands it to both stores'
 * managers, then picks the manager that the consent step and the dialogs work through. The dialogs
 * share one template that differs only in texts, badge and an optional content variant. Their
 * sizes are written in theme units and turned into canvas units by Layout. The created objects
 * belong to the scene tree; the returned struct only points at them.
 */
#include "app/scenes/StartAdsBuilder.hpp"

#include <algorithm>
#include <cmath>

#include "app/common/BalancedText.hpp"
#include "app/common/UiTheme.hpp"
#include "app/core/Configs/ConfigLoader.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/Analytics/AnalyticsManager.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/dialogs/RewardedVideoClosedDialog.hpp"
#include "app/dialogs/RewardedVideoNotLoaded.hpp"
#include "app/services/AdMobConsentManager.hpp"
#include "app/services/AppGalleryAdsManager.hpp"
#include "app/services/GooglePlayAdsManager.hpp"
#include "app/services/IosTrackingManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Scenes {
namespace {

using Common::UiTheme;
using Engine::Color;
using Engine::Vector2;
namespace UI = Engine::UI;

// Takes sizes in theme units and multiplies them by `unit` on the way to the canvas: with unit 3
// the 300 by 340 card becomes 900 by 1020. Callers pass unscaled numbers; scaling them first would
// apply the unit twice.
struct Layout {
    const UiTheme& theme;
    float unit;

    float U(float v) const { return v * unit; }
    // Rounded to the nearest whole size and never below 1: size 15 at unit 1.5 is 22.5 and gives
    // 23.
    int Font(int size) const { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * unit))); }

    UI::RectTransform* Rect(const char* name, Engine::Transform* parent, Vector2 pos, Vector2 size,
                            bool stretch = false) const {
        auto* rt = static_cast<UI::RectTransform*>(
            Engine::GameObject::CreateWith<UI::RectTransform>(name, parent)->transform());
        if (stretch) {
            // With the anchors on the parent's corners, a zero size delta means exactly the
            // parent's size. The `size` argument is ignored here, while `pos` still shifts the
            // rect.
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetSizeDelta({0, 0});
        } else {
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->SetSizeDelta({U(size.x), U(size.y)});
        }
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({U(pos.x), U(pos.y)});
        return rt;
    }
    UI::Image* Rounded(const char* name, Engine::Transform* parent, Vector2 pos, Vector2 size, Color color,
                       float radius, float softness = 1.0f) const {
        auto* img = Rect(name, parent, pos, size)->gameObject()->AddComponent<UI::Image>();
        // The default softness of 1 is passed on as it is, one canvas unit whatever the scale;
        // only a larger one is scaled, so 12 at unit 3 becomes 36.
        img->SetSprite(UiTheme::RoundedSprite(U(radius), softness > 1.0f ? U(softness) : softness));
        // Slicing keeps the round corners at their own size while the middle stretches to the box.
        img->SetType(UI::Image::Type::Sliced);
        img->SetColor(color);
        return img;
    }
    // Wrapped, and shrunk as far as 60% when a language needs more room than the box has.
    UI::Text* Label(const char* name, Engine::Transform* parent, Vector2 pos, Vector2 size, int fontSize,
                    Color color) const {
        auto* t = Rect(name, parent, pos, size)->gameObject()->AddComponent<UI::Text>();
        t->SetFontSize(Font(fontSize));
        t->SetColor(color);
        t->SetAlignment(UI::TextAnchor::MiddleCenter);
        t->SetHorizontalOverflow(UI::Text::HorizontalWrapMode::Wrap);
        t->SetResizeTextForBestFit(true);
        t->SetResizeTextMaxSize(Font(fontSize));
        // Multiplying before dividing keeps the integer result close: 60 gives 36. A font size of
        // 1 would give 0, hence the lower limit.
        t->SetResizeTextMinSize(std::max(1, Font(fontSize) * 3 / 5));
        // Labels lie on top of the buttons, so they must let taps through to the image underneath.
        t->raycastTarget = false;
        t->gameObject()->AddComponent<Common::BalancedText>();
        return t;
    }
};

// Title, body and button are translation terms, not the words shown. The badge is the symbol
// itself in UTF-8, and badgeCharset must name the same symbol, or the font is searched for the
// wrong one.
struct DialogTerms {
    const char* title;
    const char* body;
    const char* button;
    const char* badge;         // a symbol drawn in the round badge above the title
    const char* badgeCharset;  // its code point, hex, to find a font that draws it
};

// The UI font may lack the badge's symbol; any installed sans-serif face that has it will do.
std::shared_ptr<UI::Font> SymbolFont(const char* charset) {
    // An empty file name means no installed face matched; the null result tells the caller to keep
    // the label's own font.
    const std::string file = UI::Font::FindFile(std::string("sans-serif:charset=") + charset);
    return file.empty() ? nullptr : UI::Font::Load(file);
}

constexpr float kCardW = 300.0f, kCardH = 340.0f;
constexpr const char* kLaterTerm = "RewardedVideo/LaterButton";

// Card, badge, title, body, the main button (its right button) and a "Not now" text button.
// The title and body go under `variantName` when given, as the dialog's content variant.
template <class Dialog>
Dialog* BuildResultDialog(const Layout& l, Engine::Transform* parent, const char* name, const DialogTerms& terms,
                          const char* variantName, Engine::GameObject** variant) {
    // Dialog needs `backImage`, `texts`, CloseDialog and OnRightButtonClickDontHideWithoutSound; a
    // type without them fails to compile here.
    const UiTheme& theme = l.theme;
    Engine::GameObject* root = l.Rect(name, parent, {0, 0}, {0, 0}, true)->gameObject();
    auto* dialog = root->AddComponent<Dialog>();

    Color back = theme.backdrop;
    // The backdrop keeps the theme's colour but starts fully transparent; the dialog reaches it
    // through `backImage`.
    back.a = 0.0f;
    // The backdrop takes taps, so nothing behind the dialog reacts while it shows.
    auto* backImage =
        l.Rect("BackImage", root->transform(), {0, 0}, {0, 0}, true)->gameObject()->AddComponent<UI::Image>();
    backImage->SetColor(back);
    dialog->backImage = backImage;

    const float soft = theme.shadowSoftness;
    // Made before the card, so it is drawn behind it. A softness of 20 gives a 320 by 360 box, 10
    // more on each side, with the radius grown by the same 10 to follow the card's corners, and
    // the whole set 6 lower.
    l.Rounded("Shadow", root->transform(), {0, -6}, {kCardW + soft, kCardH + soft}, theme.shadow,
              theme.cardRadius + soft / 2, soft);
    UI::Image* card = l.Rounded("Card", root->transform(), {0, 0}, {kCardW, kCardH}, theme.surface, theme.cardRadius);
    Engine::Transform* content = card->transform();
    if (variantName) {
        // Only the badge, title and body go into the variant. The buttons below are put on the
        // card itself, so hiding the variant leaves them in place.
        Engine::GameObject* v = l.Rect(variantName, content, {0, 0}, {0, 0}, true)->gameObject();
        if (variant) *variant = v;
        content = v->transform();
    }

    Color badgeFill = theme.accent;
    badgeFill.a = 0.16f;
    UI::Image* badge = l.Rounded("Badge", content, {0, 112}, {72, 72}, badgeFill, 36);
    UI::Text* icon = l.Label("BadgeIcon", badge->transform(), {0, 0}, {72, 72}, theme.titleSize + 4, theme.accent);
    if (auto font = SymbolFont(terms.badgeCharset)) icon->SetFont(font);
    icon->SetText(terms.badge);

    // One theme spacing stays free at each side of the card: a spacing of 20 leaves 260 of 300.
    const float textW = kCardW - 2 * theme.spacing;
    UI::Text* title = l.Label("Title", content, {0, 54}, {textW, 44}, theme.titleSize, theme.text);
    UI::Text* body = l.Label("Body", content, {0, -10}, {textW, 80}, theme.bodySize, theme.textMuted);

    UI::Image* right = l.Rounded("RightButton", card->transform(), {0, -86}, {textW, theme.buttonHeight}, theme.accent,
                                 theme.buttonRadius);
    // The dialog's own step closes it with its click; a second click sound is not wanted.
    right->gameObject()->AddComponent<UI::Button>()->onClick.Subscribe(
        [dialog] { dialog->OnRightButtonClickDontHideWithoutSound(); }, dialog);
    UI::Text* rightText = l.Label("RightButtonText", right->transform(), {0, 0}, {textW, theme.buttonHeight},
                                  theme.buttonTextSize, theme.onAccent);

    UI::RectTransform* later = l.Rect("LaterButton", card->transform(), {0, -142}, {textW, 40});
    auto* laterHit = later->gameObject()->AddComponent<UI::Image>();
    // An invisible image gives the text button its tap area, the full width and 40 units high,
    // because the label itself takes no taps.
    laterHit->SetColor(Color(1, 1, 1, 0));
    later->gameObject()->AddComponent<UI::Button>()->onClick.Subscribe([dialog] { dialog->CloseDialog(); }, dialog);
    UI::Text* laterText = l.Label("LaterButtonText", later, {0, 0}, {textW, 40}, theme.bodySize, theme.accent);

    // Pairs each label with its term. No text is set on these four labels here; the dialog has to
    // fill them from this list.
    dialog->texts = {{title, terms.title}, {body, terms.body}, {rightText, terms.button}, {laterText, kLaterTerm}};
    // Hidden only once the whole tree and its links are in place.
    root->SetActive(false);
    return dialog;
}

}  // namespace

void BuildRewardedDialogs(Engine::Transform* parent, Core::AdsManager* adsManager, Dialogs::CommonUiManager* uiManager,
                          float unit, Dialogs::RewardedVideoNotLoaded** notLoaded,
                          Dialogs::RewardedVideoClosedDialog** closed) {
    const Layout l{UiTheme::Get(), unit};
    Engine::GameObject* pictures = nullptr;
    auto* closedDialog = BuildResultDialog<Dialogs::RewardedVideoClosedDialog>(
        l, parent, "RewardedClosedDialog",
        {"RewardedVideo/ClosedTitle", "RewardedVideo/ClosedText", "RewardedVideo/WatchButton", "\xE2\x96\xB6", "25b6"},
        "PicturesState", &pictures);
    // Only the closed-video dialog has a content variant; the other passes null and puts its
    // content straight on the card.
    closedDialog->picturesState = pictures;
    closedDialog->adsManager = adsManager;
    closedDialog->uiManager = uiManager;

    auto* notLoadedDialog = BuildResultDialog<Dialogs::RewardedVideoNotLoaded>(
        l, parent, "RewardedNotLoadedDialog",
        {"RewardedVideo/NotLoadedTitle", "RewardedVideo/NotLoadedText", "RewardedVideo/RetryButton", "\xE2\x86\xBB",
         "21bb"},
        nullptr, nullptr);
    notLoadedDialog->adsManager = adsManager;
    notLoadedDialog->uiManager = uiManager;

    // Either result pointer may be null when the caller has no use for that dialog.
    if (notLoaded) *notLoaded = notLoadedDialog;
    if (closed) *closed = closedDialog;
}

StartAds BuildStartAds(const StartAdsInputs& in) {
    StartAds out;
    // Without a host nothing is built and every field of the result stays null.
    if (!in.host) return out;

    // The market has to be set before `wire` runs, since that is where the managers receive the
    // config.
    Configs::AdsConfig adsConfig;
    Configs::ConfigLoader::Load(in.adsConfigFile, adsConfig);
    // One store per build: the ads' unit ids follow the app's choice.
    if (in.gameConfig) adsConfig.SetBuildMarket(in.gameConfig->BuildMarket());

    // Both managers are set up alike, including the one that this build's store does not use.
    auto wire = [&](Core::AdsManager* manager) {
        manager->config = adsConfig;
        manager->gameConfig = in.gameConfig;
        manager->soundsManager = in.soundsManager;
    };
    Engine::Transform* host = in.host->transform();
    out.googlePlayAdsManager =
        Engine::GameObject::Create("GooglePlayAdsManager", host)->AddComponent<Core::GooglePlayAdsManager>();
    wire(out.googlePlayAdsManager);
    out.googlePlayAdsManager->uiManager = in.uiManager;
    out.appGalleryAdsManager =
        Engine::GameObject::Create("AppGalleryAdsManager", host)->AddComponent<Core::AppGalleryAdsManager>();
    wire(out.appGalleryAdsManager);
    // Google Play is the default: it is taken for any other market and also when there is no game
    // config.
    const bool appGallery = in.gameConfig && in.gameConfig->BuildMarket() == Configs::BuildMarket::AppGallery;
    // The two managers have different types, so both are cast to their common base for the
    // conditional to compile.
    out.adsManager = appGallery ? static_cast<Core::AdsManager*>(out.appGalleryAdsManager)
                                : static_cast<Core::AdsManager*>(out.googlePlayAdsManager);

    out.consentManager = Engine::GameObject::Create("ConsentManager", host)->AddComponent<Core::AdMobConsentManager>();
    out.consentManager->gameConfig = in.gameConfig;
    // The consent step gets the chosen manager, not both.
    out.consentManager->adsManager = out.adsManager;
    out.consentManager->analytics = in.analytics;
    out.consentManager->timeoutSecs = adsConfig.consentTimeoutSecs;
    out.iosTrackingManager =
        Engine::GameObject::Create("IosTrackingManager", host)->AddComponent<Core::IosTrackingManager>();

    // Without a parent both dialog fields stay null. Without a UI manager the dialogs are still
    // built, but are handed over only in the result.
    if (in.dialogsParent) {
        BuildRewardedDialogs(in.dialogsParent, out.adsManager, in.uiManager, in.unit, &out.rewardedNotLoadedDialog,
                             &out.rewardedClosedDialog);
        if (in.uiManager) {
            in.uiManager->rewardedNotLoadedDialog = out.rewardedNotLoadedDialog;
            in.uiManager->rewardedClosedDialog = out.rewardedClosedDialog;
        }
    }
    return out;
}

}  // namespace Tintora::Scenes

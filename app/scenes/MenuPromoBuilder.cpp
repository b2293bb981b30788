/*
 * Builds the promo carousel as a tree of UI nodes, fitted between the menu's header and the
 * gallery list. BuildMenuPromo places the block, lowers the list's top edge by the block's height
 * and sets up a horizontal snapping scroller whose content starts empty. The pages exist as
 * templates under the shared templates node: one with a countdown and two that recommend an app.
 * PromoBlockManager on the block is handed the container, the scroller and these templates. The
 * header and the list must already have their offsets, because the layout is computed from them.
 */
#include "app/scenes/MenuPromoBuilder.hpp"

#include "app/common/ScrollSnap/HorizontalScrollSnap.hpp"
#include "app/common/UiParts.hpp"
#include "app/common/UiRects.hpp"
#include "app/common/UiTheme.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/Promo/PromoBlockManager.hpp"
#include "app/menu/Promo/PromoPageRecommend.hpp"
#include "app/menu/Promo/PromoResizeManager.hpp"
#include "app/menu/Promo/TimerManager.hpp"
#include "app/menu/dialogs/DialogText.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Scenes {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace Tintora::Common;

// Used for the block, the page templates, the resize manager and the cut from the list's top, so
// these stay in step when it changes.
constexpr float kPromoHeight = 330.0f;
// Margin on each side of a card: 1242 - 2 * 60 leaves a card 1122 units wide.
constexpr float kSide = 60.0f;
constexpr float kPageWidth = 1242.0f;

// The icon takes no touches, so a tap on it reaches the card behind.
UI::Image* MenuIcon(RectTransform* rt, const char* file) {
    auto* img = rt->gameObject()->AddComponent<UI::Image>();
    img->SetSpriteFile(Utils::Pathes::AssetsFolder() + "/ui/menu/" + file);
    img->SetPreserveAspect(true);
    img->raycastTarget = false;
    return img;
}

// The text is translated at once, and the same term is kept on a DialogText beside the label.
Text* TermLabel(RectTransform* rt, const char* term, int size, Color color, TextAnchor anchor) {
    Text* t = Label(rt, Localization::GetTranslation(term), size, color, anchor);
    rt->gameObject()->AddComponent<Menu::DialogText>()->term = term;
    return t;
}

// The main page: the day's promise and the time left until the next pictures.
Menu::PromoPageBase* MainPageTemplate(RectTransform* templates) {
    const UiTheme& theme = UiTheme::Get();
    RectTransform* page =
        Rect("PromoPageMain", templates, {0, 0}, {0, 0}, {0, 0.5f}, {0, 0}, {kPageWidth, kPromoHeight});
    // As wide as on a phone, centred on a wider screen, like the gallery's grid below.
    RectTransform* card = Rect("Card", page, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {kPageWidth - 2 * kSide, -48});
    // 2.3 is 1242 / 540, the step from the theme's units to the menu's.
    const float radius = theme.cardRadius * 2.3f;
    RoundedImage(Stretch("Background", card), radius, theme.accent)->raycastTarget = true;
    // A lighter band across the top gives the card some depth.
    RectTransform* band = Rect("Glow", card, {0, 0.52f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RoundedImage(band, radius, Color(1, 1, 1, 0.10f))->raycastTarget = false;
    MenuIcon(Rect("Sparkles", card, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {44, 0}, {150, 150}), "promo_sparkles.png");
    RectTransform* title = Rect("Title", card, {0, 0.5f}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    // The sparkles span 44 to 194, so text from 230 leaves a gap of 36. The countdown row uses the
    // same side insets to line up with the title.
    title->SetOffsetMin({230, 0});
    title->SetOffsetMax({-40, -26});
    Text* t = TermLabel(title, "Promo/MainTitle", 60, theme.onAccent, TextAnchor::LowerLeft);
    // A long translation shrinks from 60 towards 36 before it can run past the card.
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(36);
    t->SetResizeTextMaxSize(60);
    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);

    RectTransform* lower = Rect("Countdown", card, {0, 0}, {1, 0.5f}, {0, 0.5f}, {0, 0}, {0, 0});
    // The card is 330 - 48 = 282 high, its lower half 141; less 22 and 8 that leaves 111, enough
    // for the 96-unit pill.
    lower->SetOffsetMin({230, 22});
    lower->SetOffsetMax({-40, -8});
    RectTransform* pill = Rect("TimerPill", lower, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {330, 96});
    // A radius of 48 is half the pill's height, which makes its ends full half circles.
    RoundedImage(Stretch("Background", pill), 48, Color(1, 1, 1, 0.22f))->raycastTarget = false;
    MenuIcon(Rect("Clock", pill, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {22, 0}, {58, 58}), "promo_clock.png");
    RectTransform* timerRt = Rect("TimerText", pill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The clock ends at 22 + 58 = 80. The digits get 330 - 92 - 20 = 218 units.
    timerRt->SetOffsetMin({92, 0});
    timerRt->SetOffsetMax({-20, 0});
    Text* timer = Label(timerRt, "00:00:00", 48, theme.onAccent, TextAnchor::MiddleCenter);
    RectTransform* caption = Rect("Caption", lower, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    // Keeps the caption off the timer: 330 for the pill and a gap of 20.
    caption->SetOffsetMax({-350, 0});
    Text* c = TermLabel(caption, "Promo/MainText", 42, Color(1, 1, 1, 0.92f), TextAnchor::MiddleLeft);
    c->SetResizeTextForBestFit(true);
    c->SetResizeTextMinSize(26);
    c->SetResizeTextMaxSize(42);

    auto* countdown = page->gameObject()->AddComponent<Menu::TimerManager>();
    countdown->timerText = timer;
    auto* main = page->gameObject()->AddComponent<Menu::PromoPageBase>();
    main->type = Struct::PromoPageType::Main;
    return main;
}

// A page that recommends another app: its icon, a line of text, and a tap opens its store page.
Menu::PromoPageRecommend* RecommendPageTemplate(RectTransform* templates, const char* name, bool appGallery) {
    const UiTheme& theme = UiTheme::Get();
    RectTransform* page = Rect(name, templates, {0, 0}, {0, 0}, {0, 0.5f}, {0, 0}, {kPageWidth, kPromoHeight});
    RectTransform* card = Rect("Card", page, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {kPageWidth - 2 * kSide, -48});
    const float radius = theme.cardRadius * 2.3f;
    UI::Image* back = RoundedImage(Stretch("Background", card), radius, theme.surface);
    back->raycastTarget = true;
    RectTransform* iconRt = Rect("PromoIcon", card, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {36, 0}, {200, 200});
    // No texture or text is set here; the page component below gets pointers to both and they
    // start empty.
    auto* icon = iconRt->gameObject()->AddComponent<RawImage>();
    icon->raycastTarget = false;
    RectTransform* textRt = Rect("RecommendedText", card, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    textRt->SetOffsetMin({270, 20});
    textRt->SetOffsetMax({-40, -20});
    Text* text = Label(textRt, "", 50, theme.text, TextAnchor::MiddleLeft);
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    auto* recommend = page->gameObject()->AddComponent<Menu::PromoPageRecommend>();
    recommend->recommendedText = text;
    recommend->promoIcon = icon;
    recommend->appGallery = appGallery;
    // The button sits on the card and the background is its touch target; icon and label let
    // touches through, so the whole card responds.
    auto* button = card->gameObject()->AddComponent<Button>();
    button->targetGraphic = back;
    button->colors = Tints(theme.surface);
    // The handler holds a Ref and checks it at the time of the tap, so with the page gone the tap
    // does nothing.
    button->onClick.Subscribe([r = Ref<Menu::PromoPageRecommend>(recommend)] {
        if (Menu::PromoPageRecommend* p = r.get()) p->OpenPromoApp();
    });
    return recommend;
}

}  // namespace

Menu::PromoBlockManager* BuildMenuPromo(RectTransform* ui, RectTransform* header, RectTransform* list,
                                        RectTransform* templates, UI::Canvas* canvas) {
    // Under the header, and the gallery below it.
    const float headerHeight = -header->offsetMin().y;
    // With the header's lower offset at -230 the block starts 230 below the top and ends at 560.
    RectTransform* block = Rect("PromoBlock", ui, {0, 1}, {1, 1}, {0.5f, 1}, {0, -headerHeight}, {0, kPromoHeight});
    // Takes the height off the list's current offset, for example -230 becomes -560. A second call
    // would cut the list again.
    list->SetOffsetMax({list->offsetMax().x, list->offsetMax().y - kPromoHeight});
    // Right after the header among the siblings, so the block draws over it but under what
    // follows, such as the gallery panel.
    block->transform()->SetSiblingIndex(header->transform()->GetSiblingIndex() + 1);

    RectTransform* view = Stretch("PromoPagesScroller", block);
    view->gameObject()->AddComponent<RectMask2D>();
    // Fully transparent, but a touch target: drags that start in the gaps around the cards still
    // reach the scroller.
    auto* catcher = view->gameObject()->AddComponent<UI::Image>();
    catcher->SetColor(Color(1, 1, 1, 0));
    catcher->raycastTarget = true;
    RectTransform* content = Rect("Content", view, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    auto* snap = view->gameObject()->AddComponent<Common::HorizontalScrollSnap>();

    Menu::PromoPageBase* mainTemplate = MainPageTemplate(templates);
    auto* resize = block->gameObject()->AddComponent<Menu::PromoResizeManager>();
    resize->promoPanel = block;
    resize->promoPanelSizeDelta = {0.0f, kPromoHeight};
    resize->canvas = canvas;

    auto* manager = block->gameObject()->AddComponent<Menu::PromoBlockManager>();
    manager->promoPagesContainer = content;
    manager->promoPagesScroller = snap;
    manager->promoPageMain = mainTemplate;
    const Configs::GameConfig* config = Menu::MenuApp::Config();
    // Without a config the scheme keeps its default and the check below yields false.
    if (config) manager->marketScheme = config->appData.MarketScheme();
    const bool appGallery = config && config->buildMarket == Configs::BuildMarket::AppGallery;
    manager->promoPageRecommend = RecommendPageTemplate(templates, "PromoPageRecommend", appGallery);
    manager->promoPageRecommendTablet = RecommendPageTemplate(templates, "PromoPageRecommendTablet", appGallery);
    return manager;
}

}  // namespace Tintora::Scenes

/*
 * Shows a recommended app's icon with a store-specific line of text, and opens its store page
 * after a short delay. The icon and URL are handed in from outside, while the text is chosen in
 * OnStart from the appGallery flag, which therefore has to be set before the page starts.
 */
#include "app/menu/Promo/PromoPageRecommend.hpp"

#include "app/menu/MenuApp.hpp"
#include "engine/core/Log.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/routine/Wait.hpp"
#include "engine/services/Intents.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace Tintora::Menu {

void PromoPageRecommend::OnStart() {
    if (UI::Text* t = recommendedText.get())
        t->SetText(Localization::GetTranslation(appGallery ? "Promo/AppGallery" : "Promo/GooglePlay"));
}

void PromoPageRecommend::OpenPromoApp() {
    MenuApp::PlayClick();
    Ref<PromoPageRecommend> self(this);
    // The page is passed as a parameter, not captured: parameters are copied into the coroutine's
    // frame, while captures would die with the temporary lambda at the first wait.
    StartCoroutine(this, [](Ref<PromoPageRecommend> page) -> Routine {
        co_await WaitForSeconds(kOpenDelay);
        // The page may have been destroyed during the half-second wait.
        PromoPageRecommend* p = page.get();
        if (!p) co_return;
        const bool opened = p->openUrl ? p->openUrl(p->promoUrlMarket) : Intents::OpenStorePage(p->promoUrlMarket);
        if (!opened) LogWarning("Promo: the store page could not be opened: " + p->promoUrlMarket);
    }(self));
}

void PromoPageRecommend::SetPromoIcon(std::shared_ptr<Texture2D> tex) {
    UI::RawImage* image = promoIcon.get();
    if (!image) return;
    Color c = image->color();
    c.a = 0.0f;
    // Made transparent before the texture is set, so the icon fades in from nothing instead of
    // flashing.
    image->SetColor(c);
    image->SetTexture(std::move(tex));
    Ref<UI::RawImage> ref(image);
    Tweens::ToAlpha(
        TweenTarget(image), [ref] { return ref ? ref->color() : Color(); },
        [ref](Color v) {
            if (UI::RawImage* i = ref.get()) i->SetColor(v);
        },
        1.0f, kIconFade);
}

void PromoPageRecommend::VisitReferences(ReferenceVisitor& visit) {
    visit(recommendedText);
    visit(promoIcon);
}

}  // namespace Tintora::Menu

/*
 * Builds the carousel's pages from templates and registers them with the scroller. Awake
 * subscribes to the updater's first-data event, which creates the main page. Recommendation pages
 * take a separate path: CreateRecommendPromoPage starts an icon download for each item, and a page
 * is made only in that download's callback.
 */
#include "app/menu/Promo/PromoBlockManager.hpp"

#include "app/core/Remote/PromoLoader.hpp"
#include "app/core/Utils/DeviceUtils.hpp"
#include "app/game/GameManager.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/road/RemoteDataUpdater.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/net/Url.hpp"

using namespace Engine;

namespace Tintora::Menu {

void PromoBlockManager::Awake() {
    // References set beforehand win; the app's own objects only fill the gaps. Either may stay
    // null, and then the work that depends on it is skipped.
    if (!updater) updater = MenuApp::Updater();
    if (!promoLoader)
        if (GameManager* app = GameManager::Instance.get()) promoLoader = app->promoLoader.get();
    if (updater) {
        updater->onFirstDataRecycled.Subscribe([this] { CreatePromoPages(); }, this);
        // The updater field is public and may be reassigned, so the one actually subscribed to is
        // remembered for OnDestroy.
        subscribed_ = updater;
    }
}

void PromoBlockManager::OnDestroy() {
    if (subscribed_) subscribed_->onFirstDataRecycled.UnsubscribeOwner(this);
    subscribed_ = nullptr;
}

void PromoBlockManager::CreatePromoPages() { CreateMainPromoPage(); }

void PromoBlockManager::CreateMainPromoPage() {
    PromoPageBase* templ = promoPageMain.get();
    Common::HorizontalScrollSnap* scroller = promoPagesScroller.get();
    Transform* container = promoPagesContainer.get();
    // Template, scroller and container are all needed; with one of them unset no page is made.
    if (!templ || !scroller || !container) return;
    PromoPageBase* page = Instantiate(templ, container);
    page->type = Struct::PromoPageType::Main;
    page->gameObject()->SetActive(true);
    scroller->AddChild(page->gameObject());
    // Moved to the front because recommendation pages may already be in the container.
    page->transform()->SetAsFirstSibling();
}

void PromoBlockManager::CreateRecommendPromoPage(const Struct::PromoStruct& promoStruct) {
    if (!promoLoader) return;
    Ref<PromoBlockManager> self(this);
    // Pages are added as their icons arrive, so their order can differ from the order of the
    // items.
    for (const Struct::PromoItem& item : promoStruct.items) {
        // The app's id goes into the store page's query: escaped, so it can only be a value.
        const std::string url = marketScheme + EscapeURL(item.app);
        promoLoader->StartDownloadingPromoIcon(item.icon, [self, url](std::shared_ptr<Texture2D> tex) {
            PromoBlockManager* block = self.get();
            // The download may outlive this block or its scroller and container, so they are
            // looked up again when the icon comes.
            if (!block || !block->promoPagesScroller.get() || !block->promoPagesContainer.get()) return;
            const bool tablet = Utils::DeviceUtils::GetPhoneType() == Utils::PhoneType::Tablet;
            // A tablet without a template of its own falls back to the phone one.
            PromoPageRecommend* templ = tablet && block->promoPageRecommendTablet
                                            ? block->promoPageRecommendTablet.get()
                                            : block->promoPageRecommend.get();
            if (!templ) return;
            PromoPageRecommend* page = Instantiate(templ, block->promoPagesContainer.get());
            page->gameObject()->SetActive(true);
            page->SetPromoIcon(std::move(tex));
            page->SetPromoUrlMarket(url);
            page->type = Struct::PromoPageType::Recommend;
            block->promoPagesScroller->AddChild(page->gameObject());
        });
    }
}

void PromoBlockManager::VisitReferences(ReferenceVisitor& visit) {
    visit(categoriesGrid);
    visit(promoPagesContainer);
    visit(promoPagesScroller);
    visit(promoPageMain);
    visit(promoPageRecommend);
    visit(promoPageRecommendTablet);
}

}  // namespace Tintora::Menu

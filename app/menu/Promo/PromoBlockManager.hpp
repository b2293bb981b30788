#pragma once
// The promo carousel at the top of the menu: the main promo page arrives when the catalogue's
// first pass has run; pages recommending other apps can be made from a promo list.
#include "app/common/ScrollSnap/HorizontalScrollSnap.hpp"
#include "app/core/Struct/PromoStruct.hpp"
#include "app/menu/Promo/PromoPageBase.hpp"
#include "app/menu/Promo/PromoPageRecommend.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace Tintora::Remote {
class PromoLoader;
class RemoteDataUpdater;
}  // namespace Tintora::Remote

namespace Tintora::Menu {

class PromoBlockManager : public Engine::Component {
    ENGINE_COMPONENT(PromoBlockManager)
public:
    Engine::Ref<Engine::GameObject> categoriesGrid;
    Engine::Ref<Engine::Transform> promoPagesContainer;
    Engine::Ref<Common::HorizontalScrollSnap> promoPagesScroller;
    Engine::Ref<PromoPageBase> promoPageMain;
    Engine::Ref<PromoPageRecommend> promoPageRecommend;
    Engine::Ref<PromoPageRecommend> promoPageRecommendTablet;
    float timeBetweenPagesSwiping = 5.0f;
    // Set by the scene; the app object's otherwise.
    Remote::PromoLoader* promoLoader = nullptr;
    Remote::RemoteDataUpdater* updater = nullptr;
    // The store page prefix of the build (the app's id follows it).
    std::string marketScheme;

    void CreatePromoPages();
    void CreateMainPromoPage();
    void CreateRecommendPromoPage(const Struct::PromoStruct& promoStruct);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Remote::RemoteDataUpdater* subscribed_ = nullptr;
};

}  // namespace Tintora::Menu

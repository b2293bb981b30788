#pragma once
// A page that recommends another app: its icon, a line of text and its store page.
#include <memory>
#include <string>

#include "app/menu/Promo/PromoPageBase.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"

namespace Engine {
class Texture2D;
}

namespace Tintora::Menu {

class PromoPageRecommend : public PromoPageBase {
    ENGINE_COMPONENT(PromoPageRecommend)
public:
    static constexpr float kOpenDelay = 0.5f;
    static constexpr float kIconFade = 0.5f;

    Engine::Ref<Engine::UI::Text> recommendedText;
    Engine::Ref<Engine::UI::RawImage> promoIcon;
    std::string promoUrlMarket;
    // Opens a store page; false when it could not. The desktop's opener unless set.
    std::function<bool(const std::string&)> openUrl;
    // Set by the scene: the build is an AppGallery one.
    bool appGallery = false;

    void OpenPromoApp();
    void SetPromoIcon(std::shared_ptr<Engine::Texture2D> tex);
    void SetPromoUrlMarket(const std::string& url) { promoUrlMarket = url; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void OnStart() override;
};

}  // namespace Tintora::Menu

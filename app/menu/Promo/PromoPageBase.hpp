#pragma once
// One page of the promo carousel.
#include "app/core/Struct/PromoStruct.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace Tintora::Menu {

class PromoPageBase : public Engine::Component {
    ENGINE_COMPONENT(PromoPageBase)
public:
    Struct::PromoPageType type = Struct::PromoPageType::None;

protected:
    void Start() override { OnStart(); }
    virtual void OnStart() {}
};

// A page that shows two offers at once; nothing of its own.
class PromoPageTwoInOne : public PromoPageBase {
    ENGINE_COMPONENT(PromoPageTwoInOne)
};

enum class PromoButtonType { GetBoosters = 0, Settings = 2 };

// A button of a promo page, with the kind of offer it stands for.
class PromoButtonManager : public Engine::Component {
    ENGINE_COMPONENT(PromoButtonManager)
public:
    PromoButtonType promoType = PromoButtonType::GetBoosters;
    Engine::Ref<Engine::GameObject> button;
    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(button); }
};

}  // namespace Tintora::Menu

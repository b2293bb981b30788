#pragma once
// Makes room on its rect for the notch, the bottom inset and the banner, by moving the rect or
// shifting one of its edges. The banner part follows every later change of the banner height.
#include "app/common/OffsetType.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Configs {
class GameConfig;
}

namespace Tintora::Utils {

class RectOffsetUtility : public Engine::Component {
    ENGINE_COMPONENT(RectOffsetUtility)
public:
    // The owner calls Init itself instead of the start doing it.
    bool initByUser = false;
    bool rightSafeArea = false;
    bool leftSafeArea = false;
    bool topSafeArea = false;
    bool bottomSafeArea = false;
    bool bannerAd = false;
    OffsetType type = OffsetType::None;
    Engine::Ref<Engine::UI::Canvas> canvas;
    float iosCoefficient = 0.5f;
    float androidCoefficient = 1.0f;
    // Its own rect unless set.
    Engine::Ref<Engine::UI::RectTransform> rect;
    Configs::GameConfig* gameConfig = nullptr;

    RectOffsetUtility() = default;
    // A copy has listened to nothing and applied no banner yet.

    void Init();

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyBanner(float offset);
    void ShiftY(float delta, bool anchored, bool minEdge);

    Engine::PerInstance<bool> listening_{false};
    // The banner height the rect already makes room for; a new height replaces it.
    Engine::PerInstance<float> appliedBanner_{0.0f};
};

}  // namespace Tintora::Utils

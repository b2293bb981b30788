#pragma once
// Covers the display from start-up until the first menu pages are ready and the consent step
// has completed, then fades out and goes away.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace Tintora::Common {

class SplashScreenManager : public Engine::Component {
    ENGINE_COMPONENT(SplashScreenManager)
public:
    static constexpr float kAfterConsentWait = 2.0f;

    Engine::Ref<Engine::UI::CanvasGroup> splashCanvasGroup;
    float imageHidingTime = 0.5f;
    float imageHidingDelay = 1.0f;
    std::vector<std::function<void()>> onHidden;
    bool isHidden = false;

    void HideSplashScreen();

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(splashCanvasGroup); }

protected:
    void Awake() override;

private:
    Engine::Routine HideRoutine();
};

}  // namespace Tintora::Common

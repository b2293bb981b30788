#pragma once
// A smaller twin of the finish screen's toast that only tells how saving the picture to the
// photo gallery went: fades in, stays a second and fades out.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Coloring {

class SaveImageNotification : public Engine::Component {
    ENGINE_COMPONENT(SaveImageNotification)
public:
    Engine::Ref<Engine::GameObject> iconSuccess;
    Engine::Ref<Engine::GameObject> iconFailed;
    Engine::Ref<Engine::UI::Text> tmp;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Color colotTextSuccess{0.16f, 0.55f, 0.33f, 1.0f};
    Engine::Color colotTextFailed{0.80f, 0.22f, 0.20f, 1.0f};

    void ShowNotif(bool isSuccess);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void OnDestroy() override;
};

}  // namespace Tintora::Coloring

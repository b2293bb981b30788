#pragma once
// The full-screen overlay that covers a scene change and, before an interstitial, shows a
// loading-ad sign for a moment.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace Tintora::Common {

class SceneTransitionManager : public Engine::Component {
    ENGINE_COMPONENT(SceneTransitionManager)
public:
    static constexpr float kAdSignTime = 1.5f;

    Engine::Ref<Engine::GameObject> loadAd;
    Engine::Ref<Engine::GameObject> logo;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    float imageShowingTime = 0.5f;
    float imageHidingTime = 0.5f;
    float imageHidingDelay = 0.5f;
    bool _isHiding = false;

    void ShowImageImmediate();
    void HideImageImmediate();
    void ShowImageAndDoAction(bool withAd, std::function<void()> action);
    void HideImage(std::function<void()> onHidden);
    // Fading in or out, or holding the ad sign: the cover takes taps and is about to change.
    bool IsBusy() const;
    // On screen at all (a scene change under way, or an ad shown over it).
    bool IsCovering() const;

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void Stop();
    static Engine::Routine AdSignThenAction(SceneTransitionManager* self, std::function<void()> action);

    bool _adSignShowing = false;
};

}  // namespace Tintora::Common

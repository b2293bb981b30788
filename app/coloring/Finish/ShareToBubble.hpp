#pragma once
// The bubble over the finish screen's share-to button: publishing the finished art at once
// and sending it to one of the share targets. It asks for less progress than the community
// dialog and leaves the publication allowance alone.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Coloring {
class FreeModeEngine;
class FinishImageNotification;
}  // namespace Tintora::Coloring

class ShareToBubble : public Engine::Component {
    ENGINE_COMPONENT(ShareToBubble)
public:
    static constexpr int necessaryProgressToPublish = 30;

    Engine::Ref<Tintora::Coloring::FreeModeEngine> freeModeCM;
    Engine::Ref<Engine::UI::RectTransform> rectShareToButton;
    Engine::Ref<Engine::UI::RectTransform> rectBubble;
    Engine::Ref<Engine::GameObject> shareToButtonActiveIcon;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Tintora::Coloring::FinishImageNotification> notification;
    float tweenTime = 0.2f;
    // The free-mode progress when there is no colouring controller.
    std::function<int()> progressSource;

    void ShowBubble();
    void HideBubble();
    // The share-to button: shows the bubble, or hides it when it shows.
    void ToggleBubble();
    bool isShown() const { return shown_; }
    void PublishImage();
    void OnPublishSuccess();
    void OnPublishFailed();
    bool isPublishing() const { return publishing_; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

private:
    int Progress() const;
    Engine::Routine PublishRoutine();
    bool shown_ = false;
    bool publishing_ = false;
};

#pragma once
// The finish screen's toast: how saving the picture to the photo gallery (or publishing it)
// went. It fades in, stays a moment and fades out.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Coloring {

class FinishImageNotification : public Engine::Component {
    ENGINE_COMPONENT(FinishImageNotification)
public:
    Engine::Ref<Engine::GameObject> iconSuccess;
    Engine::Ref<Engine::GameObject> iconFailed;
    Engine::Ref<Engine::GameObject> iconPublishSuccess;
    Engine::Ref<Engine::GameObject> iconPublishFailed;
    Engine::Ref<Engine::UI::Text> text;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Color colorTextSuccess{0.16f, 0.55f, 0.33f, 1.0f};
    Engine::Color colorTextFailed{0.80f, 0.22f, 0.20f, 1.0f};
    bool isShowing = false;

    void ShowSaveNotif(bool isSuccess);
    void ShowPublishNotif(bool isSuccess);
    void ShowNoPublish();
    // A failure that is not about saving (a share that did not go through): the failed look
    // with the given term's text.
    void ShowFailure(const std::string& term);
    void StopShow();

    // The translation of `term`, or its English text when no table has it.
    static std::string Translate(const std::string& term);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void OnDestroy() override;

private:
    void SetSaveIcons(bool on, bool success);
    void SetPublishIcons(bool on, bool success);
    void Show(const std::string& term, bool success, float stay, bool clearsShowing);
};

}  // namespace Tintora::Coloring

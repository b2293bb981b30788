#pragma once
// The toast of the community dialogs: a publication went up or failed, a like was sent, the
// picture was rated already, the user's own art cannot be liked, nothing to publish yet. One
// toast at a time: a call while one shows is dropped.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Common {

class CommunityImageNotification : public Engine::Component {
    ENGINE_COMPONENT(CommunityImageNotification)
public:
    static constexpr float kFade = 1.0f;

    Engine::Ref<Engine::GameObject> iconPublishSuccess;
    Engine::Ref<Engine::GameObject> iconPublishFailed;
    Engine::Ref<Engine::GameObject> iconLike;
    Engine::Ref<Engine::GameObject> iconDislike;
    Engine::Ref<Engine::UI::Text> infoText;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Color colotTextSuccess{0.16f, 0.55f, 0.33f, 1.0f};
    Engine::Color colotTextFailed{0.80f, 0.22f, 0.20f, 1.0f};
    bool isShowing = false;

    void ShowPublishNotif(bool isSuccess);
    void ShowRateNotif(bool isLike);
    void ShowAlreadyRate();
    void ShowCantLikeYourArt();
    void ShowNoPublish();
    // The picture of a publication is not in this app's catalogue.
    void ShowPictureNotAvailable();
    void StopShow();

    // The term of the toast now (or last) shown.
    const std::string& shownTerm() const { return term_; }

    // The translation of `term`, or its English text when no table has it.
    static std::string Translate(const std::string& term);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void OnDestroy() override;

private:
    void Show(Engine::GameObject* icon, Engine::Color color, const std::string& term, float hold);

    std::string term_;
};

}  // namespace Tintora::Common

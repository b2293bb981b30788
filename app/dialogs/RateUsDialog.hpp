#pragma once
// Asks for a star rating: the first three stars lead to a feedback mail, the fourth and fifth to
// the store page.
#include <string>

#include "app/dialogs/DialogManager.hpp"
#include "app/dialogs/StarsStage.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Configs {
class GameConfig;
}

namespace Tintora::Dialogs {

class RateUsDialog : public DialogManager {
    ENGINE_COMPONENT(RateUsDialog)
public:
    static constexpr float kStageFadeTime = 0.1f;
    // Stars below this index ask for feedback; from it on, for a store rating.
    static constexpr int kFirstStoreStar = 3;

    Engine::Ref<StarsStage> starsPanel;
    Engine::Ref<Engine::GameObject> remindLaterStage;  // optional
    Engine::Ref<Engine::UI::CanvasGroup> rateUsStage;
    Engine::Ref<Engine::UI::CanvasGroup> emailStage;
    Engine::Ref<Engine::UI::Text> rateUsText;
    // The build's store and links; set when the scene is built. Without it: Google Play, no links.
    const Configs::GameConfig* config = nullptr;

    void ShowDialog() override;
    void OnStarClick(int starId);
    void OnSendEmailButtonClick();
    void OnGoToMarket();
    virtual void OnBackClick();
    void OnNeverButtonClick();
    void OnLaterButtonClick();

    // "mailto:" + address + "?subject=" + product name + "&body=" + comment line, each escaped
    // with spaces as "%20".
    static std::string FeedbackMailLink(const std::string& address, const std::string& productName,
                                        const std::string& comment);
    // Form escaping with every "+" written as "%20".
    static std::string MyEscapeURL(const std::string& text);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;
};

}  // namespace Tintora::Dialogs

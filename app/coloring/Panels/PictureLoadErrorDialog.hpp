#pragma once
// Told when a picture could not be opened; its button returns to the menu.
#include <functional>

#include "app/dialogs/DialogManager.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Coloring {

class PictureLoadErrorDialog : public Dialogs::DialogManager {
    ENGINE_COMPONENT(PictureLoadErrorDialog)
public:
    static constexpr const char* TitleTerm = "Coloring/LoadErrorTitle";
    static constexpr const char* MessageTerm = "Coloring/LoadErrorMessage";
    static constexpr const char* ButtonTerm = "Coloring/LoadErrorButton";

    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Text> messageText;
    Engine::Ref<Engine::UI::Text> buttonText;
    // The way back to the menu.
    std::function<void()> onBackToMenu;

    void ShowDialog() override;
    // The dialog's button.
    void OnBackToMenuClick();

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

private:
    void ApplyTexts();
};

}  // namespace Tintora::Coloring

/*
 * Applies the current language on every enabling and on each change while enabled, so a switch
 * made while the text was inactive is caught up when it is next enabled.
 */
#include "app/menu/dialogs/DialogText.hpp"

#include "app/common/JapanLocalization.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/ui/Font.hpp"

namespace Tintora::Menu {

void DialogText::OnEnable() {
    Apply();
    Engine::Localization::languageChanged().Subscribe([this] { Apply(); }, this);
}

// The subscribed callback captures this, so it must not outlast the enabled time; enabling again
// subscribes anew.
void DialogText::OnDisable() { Engine::Localization::languageChanged().UnsubscribeOwner(this); }

void DialogText::Apply() {
    Engine::UI::Text* text = gameObject()->GetComponent<Engine::UI::Text>();
    if (!text) return;
    if (!term.empty()) text->SetText(Engine::Localization::GetTranslation(term));
    if (gameObject()->GetComponent<JapanLocalization>()) return;  // it follows the language itself
    // The default font lacks these scripts.
    const std::string& code = Engine::Localization::CurrentLanguageCode();
    const bool ownScript = code == "ja" || code == "ko" || code == "ar";
    // For "ko" the language's own font is asked for; if none comes back, the default one is set.
    std::shared_ptr<Engine::UI::Font> font = ownScript ? Engine::UI::Font::ForLanguage(code) : nullptr;
    text->SetFont(font ? font : Engine::UI::Font::Default());
    text->SetDirection(Engine::Localization::isRightToLeft() ? Engine::UI::Text::Direction::RightToLeft
                                                             : Engine::UI::Text::Direction::Auto);
}

}  // namespace Tintora::Menu

#include "app/dialogs/RewardedVideoText.hpp"

#include "app/common/JapanLocalization.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/ui/Font.hpp"

namespace Tintora::Dialogs {

void RewardedVideoText::ApplyAll(const std::vector<RewardedVideoText>& texts) {
    if (texts.empty()) return;
    auto font = Engine::UI::Font::ForLanguage(Engine::Localization::CurrentLanguageCode());
    for (const RewardedVideoText& t : texts) {
        Engine::UI::Text* text = t.text;
        if (!text) continue;
        if (font && !text->gameObject()->GetComponent<JapanLocalization>()) text->SetFont(font);
        text->SetText(Engine::Localization::GetTranslation(t.term));
    }
}

}  // namespace Tintora::Dialogs

/*
 * Maps a drop-down position to a language name and back through one table, and passes the picked
 * name to the localization system.
 */
#include "app/common/LanguageSwitcher.hpp"

#include "engine/l10n/Localization.hpp"

namespace {

// The order must match the drop-down's entries: value 0 is English, value 7 is Japanese.
constexpr const char* kLanguages[LanguageSwitcher::kLanguageCount] = {
    "English", "Spanish", "Portuguese", "German", "French", "Italian", "Dutch", "Japanese", "Korean",
};

}  // namespace

std::string LanguageSwitcher::LanguageOf(int value) {
    if (value < 0 || value >= kLanguageCount) return {};
    return kLanguages[value];
}

int LanguageSwitcher::ValueOf(const std::string& language) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (language == kLanguages[i]) return i;
    return -1;
}

void LanguageSwitcher::OnLanguageChanged(int index) {
    (void)index;
    const Engine::UI::Dropdown* list = dropdown.get();
    if (!list) return;
    const std::string language = LanguageOf(list->value());
    // A value outside the table gives an empty name, and the current language then stays.
    if (language.empty()) return;
    Engine::Localization::SetLanguage(language);
}

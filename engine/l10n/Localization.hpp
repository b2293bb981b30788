#pragma once
// Texts by term key in the current language. The folder (default "assets/l10n") holds
// "languages.json", a list of {"name", "code", "rtl"} objects, and one flat JSON object of
// term -> text per language, named after the language ("English.json").
//
// Until a language is set, the first use picks the system's (LC_ALL, LC_MESSAGES, LANG) when
// it is in the list, else English. Everything runs on the main thread.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/l10n/LanguageInfo.hpp"

namespace Engine {

class Localization {
public:
    static constexpr const char* DefaultFolder = "assets/l10n";
    static constexpr const char* DefaultLanguage = "English";

    // Forgets the loaded list and terms; the next use reads the new folder.
    static void SetFolder(std::string folder);
    static const std::string& folder();

    static const std::vector<LanguageInfo>& languages();
    static const LanguageInfo* FindByName(std::string_view name);
    // Also takes a regional form ("pt_BR", "pt-BR") when only its language is listed.
    static const LanguageInfo* FindByCode(std::string_view code);

    // False, with an error logged and the language unchanged, when it is not in the list.
    // A change raises languageChanged() after the new terms are in place.
    static bool SetLanguage(std::string_view name);
    static bool SetLanguageByCode(std::string_view code);

    static const std::string& CurrentLanguage();
    static const std::string& CurrentLanguageCode();
    static bool isRightToLeft();

    // The text of `term`; a term the language lacks is taken from English, and when English
    // lacks it too the key comes back; either is logged once per language.
    static std::string GetTranslation(std::string_view term);
    // In the current language or in English.
    static bool HasTerm(std::string_view term);

    static Event<>& languageChanged();

    // Back to the state before first use: default folder, nothing loaded, no listeners (tests).
    static void Reset();
};

}  // namespace Engine

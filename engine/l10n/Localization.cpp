/*
 * Keeps the language list, the current language and its terms in one process-wide state and fills
 * it lazily. Each reading call first goes through EnsureList or EnsureReady, which load what
 * SetFolder marked stale, so changing the folder reads no file by itself. A lookup tries the
 * current language's terms, then the default language's, then gives back the key. Choosing another
 * language loads its terms before the listeners are told. Nothing here takes a lock, so all calls
 * must come from one thread.
 */
#include "engine/l10n/Localization.hpp"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/storage/FileIO.hpp"

namespace Engine {

namespace {

struct State {
    std::string folder = Localization::DefaultFolder;
    bool listLoaded = false;
    std::vector<LanguageInfo> languages;
    bool chosen = false;
    LanguageInfo current{Localization::DefaultLanguage, "en", false};
    std::string termsFor;  // language whose terms are loaded; empty for none
    // The transparent comparator lets a string_view be looked up without building a string for it.
    std::map<std::string, std::string, std::less<>> terms;
    // The default language's terms stand in, one by one, for those a language lacks.
    bool defaultLoaded = false;
    std::map<std::string, std::string, std::less<>> defaultTerms;
    // Holds "language\nterm" keys, so one set serves all languages.
    std::set<std::string, std::less<>> missingLogged;
    Event<> changed;
};

State& S() {
    static State* s = new State;  // never destroyed: texts may be asked for during shutdown
    return *s;
}

std::string PathOf(const std::string& file) { return (std::filesystem::path(S().folder) / file).string(); }

// Parses a whole JSON file; on failure logs what went wrong and returns a discarded value.
nlohmann::json ReadJson(const std::string& path) {
    FileData data = ReadFile(path);
    if (!data) {
        LogError("Localization: cannot read " + data.error);
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    try {
        return nlohmann::json::parse(*data.bytes);
    } catch (const nlohmann::json::exception& e) {
        LogError("Localization: \"" + path + "\" is not valid JSON: " + e.what());
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

void LoadList() {
    State& s = S();
    s.languages.clear();
    // Set before anything is read: a missing or broken list is then reported once and stays empty,
    // and the FindByName call in EnsureList does not come back here.
    s.listLoaded = true;
    const std::string path = PathOf("languages.json");
    nlohmann::json list = ReadJson(path);
    if (list.is_discarded()) return;
    if (!list.is_array()) {
        LogError("Localization: \"" + path + "\" must be a list of languages");
        return;
    }
    for (const auto& entry : list) {
        // A non-object entry gets end iterators, and the condition below tests is_object first, so
        // neither iterator is dereferenced unless it points at a value.
        auto name = entry.is_object() ? entry.find("name") : entry.end();
        auto code = entry.is_object() ? entry.find("code") : entry.end();
        if (!entry.is_object() || name == entry.end() || !name->is_string() || name->get<std::string>().empty() ||
            code == entry.end() || !code->is_string() || code->get<std::string>().empty()) {
            LogError("Localization: \"" + path + "\": skipped an entry without a name and a code: " + entry.dump());
            continue;
        }
        LanguageInfo info{name->get<std::string>(), code->get<std::string>(), false};
        auto rtl = entry.find("rtl");
        // An absent or non-boolean "rtl" leaves the entry left to right; it is not a reason to
        // skip the language.
        if (rtl != entry.end() && rtl->is_boolean()) info.rightToLeft = rtl->get<bool>();
        s.languages.push_back(std::move(info));
    }
}

void ReadTerms(const std::string& language, std::map<std::string, std::string, std::less<>>& out) {
    out.clear();
    const std::string path = PathOf(language + ".json");
    nlohmann::json file = ReadJson(path);
    if (file.is_discarded()) return;
    if (!file.is_object()) {
        LogError("Localization: \"" + path + "\" must be an object of term -> text");
        return;
    }
    for (const auto& [term, text] : file.items()) {
        if (text.is_string())
            out.emplace(term, text.get<std::string>());
        else
            LogError("Localization: \"" + path + "\": term \"" + term + "\" is not a text");
    }
}

void LoadTerms() {
    State& s = S();
    // Recorded even when the file turns out unreadable, so that a failure is logged once and not
    // at every lookup.
    s.termsFor = s.current.name;
    ReadTerms(s.current.name, s.terms);
}

const std::map<std::string, std::string, std::less<>>& DefaultTerms() {
    State& s = S();
    if (!s.defaultLoaded) {
        // Set before the read for the same reason: a missing default file is not tried again for
        // each missing term.
        s.defaultLoaded = true;
        ReadTerms(Localization::DefaultLanguage, s.defaultTerms);
    }
    return s.defaultTerms;
}

// The language the system asks for, by POSIX precedence; null when it is not listed.
const LanguageInfo* SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable that is unset or empty passes the choice on; the first one with a value
        // decides, even if its language is not listed.
        if (!value || !*value) continue;
        std::string_view locale(value);
        // Cuts the encoding and the modifier: "de_DE.UTF-8" becomes "de_DE", which FindByCode can
        // still match to a listed "de".
        locale = locale.substr(0, locale.find_first_of(".@"));
        return Localization::FindByCode(locale);
    }
    return nullptr;
}

void EnsureList() {
    State& s = S();
    if (s.listLoaded) return;
    LoadList();
    // Forces EnsureReady to read the terms again even when the language keeps its name, since they
    // may come from another folder.
    s.termsFor.clear();
    // A language chosen before the folder changed stays when the new list has it.
    if (s.chosen) {
        if (const LanguageInfo* again = Localization::FindByName(s.current.name))
            s.current = *again;
        else
            s.chosen = false;
    }
}

void EnsureReady() {
    State& s = S();
    // Must come first: it may withdraw the earlier choice, which the next test then replaces.
    EnsureList();
    if (!s.chosen) {
        const LanguageInfo* pick = SystemLanguage();
        if (!pick) pick = Localization::FindByName(Localization::DefaultLanguage);
        // Order of choice: the system's language, the default one, the first in the list. With an
        // empty list the built-in default entry is used, and its term file is still tried.
        if (!pick && !s.languages.empty()) pick = &s.languages.front();
        s.current = pick ? *pick : LanguageInfo{Localization::DefaultLanguage, "en", false};
        s.chosen = true;
    }
    if (s.termsFor != s.current.name) LoadTerms();
}

bool Choose(const LanguageInfo* info, std::string_view asked, const char* what) {
    State& s = S();
    if (!info) {
        LogError("Localization: unknown language " + std::string(what) + " \"" + std::string(asked) + "\"");
        return false;
    }
    // Choosing the current language again raises no event. If a folder change has emptied its
    // terms, EnsureReady loads them at the next lookup.
    if (s.chosen && s.current.name == info->name) return true;
    s.current = *info;
    s.chosen = true;
    LoadTerms();
    s.changed.Raise();
    return true;
}

}  // namespace

// The chosen language is kept, to be looked up in the new list by EnsureList. No change event is
// raised here. Pointers and references into the old list end with this call.
void Localization::SetFolder(std::string folder) {
    State& s = S();
    s.folder = std::move(folder);
    s.listLoaded = false;
    s.languages.clear();
    s.terms.clear();
    s.termsFor.clear();
    // The new folder gets its own warnings for terms already reported.
    s.missingLogged.clear();
    s.defaultLoaded = false;
    s.defaultTerms.clear();
}

const std::string& Localization::folder() { return S().folder; }

const std::vector<LanguageInfo>& Localization::languages() {
    EnsureList();
    return S().languages;
}

// The pointer leads into the stored list and holds until the folder is changed or reset; Choose
// copies the entry for that reason.
const LanguageInfo* Localization::FindByName(std::string_view name) {
    for (const LanguageInfo& l : languages())
        if (l.name == name) return &l;
    return nullptr;
}

const LanguageInfo* Localization::FindByCode(std::string_view code) {
    // Compares without regard to ASCII case and takes '_' and '-' as equal, so "pt_BR" matches
    // "pt-br". The casts matter because tolower is undefined for negative char values.
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i] == '_' ? '-' : a[i], y = b[i] == '_' ? '-' : b[i];
            if (std::tolower(static_cast<unsigned char>(x)) != std::tolower(static_cast<unsigned char>(y)))
                return false;
        }
        return true;
    };
    if (code.empty()) return nullptr;
    for (const LanguageInfo& l : languages())
        if (same(l.code, code)) return &l;
    // "pt_BR" is tried whole first and then as "pt". Equal sizes mean there was no region to cut,
    // so a second pass would find nothing new.
    std::string_view primary = code.substr(0, code.find_first_of("-_"));
    if (primary.size() == code.size()) return nullptr;
    for (const LanguageInfo& l : languages())
        if (same(l.code, primary)) return &l;
    return nullptr;
}

bool Localization::SetLanguage(std::string_view name) { return Choose(FindByName(name), name, "name"); }

bool Localization::SetLanguageByCode(std::string_view code) { return Choose(FindByCode(code), code, "code"); }

// The reference is to the live state: its text changes with the next switch of language. Copy it
// to keep the old name.
const std::string& Localization::CurrentLanguage() {
    EnsureReady();
    return S().current.name;
}

const std::string& Localization::CurrentLanguageCode() {
    EnsureReady();
    return S().current.code;
}

bool Localization::isRightToLeft() {
    EnsureReady();
    return S().current.rightToLeft;
}

std::string Localization::GetTranslation(std::string_view term) {
    EnsureReady();
    State& s = S();
    auto it = s.terms.find(term);
    if (it != s.terms.end()) return it->second;
    std::string key = s.current.name + '\n' + std::string(term);
    // insert tells whether the pair is new; taking it before the fallback lookup makes both
    // warnings below share one report per language and term.
    const bool first = s.missingLogged.insert(key).second;
    const auto& fallback = DefaultTerms();
    if (auto d = fallback.find(term); d != fallback.end()) {
        if (first)
            LogWarning("Localization: no term \"" + std::string(term) + "\" in " + s.current.name + "; shown in " +
                       DefaultLanguage);
        return d->second;
    }
    if (first) LogWarning("Localization: no term \"" + std::string(term) + "\" in " + s.current.name);
    return std::string(term);
}

// Unlike GetTranslation, this records and warns of no missing term, so it suits probing.
bool Localization::HasTerm(std::string_view term) {
    EnsureReady();
    return S().terms.count(term) > 0 || DefaultTerms().count(term) > 0;
}

Event<>& Localization::languageChanged() { return S().changed; }

void Localization::Reset() {
    SetFolder(DefaultFolder);
    State& s = S();
    // SetFolder keeps the choice, so it has to be dropped separately for the system's language to
    // be considered again.
    s.chosen = false;
    s.current = LanguageInfo{DefaultLanguage, "en", false};
    s.changed.Clear();
}

}  // namespace Engine

/*
 * Checks how a language is chosen, how terms are looked up and what is logged when either goes
 * wrong. Localization keeps its state for the whole process, so the fixture resets it around each
 * test and points it at a temporary folder of JSON files. The start language is picked at first
 * use, not when the folder is set, which is why tests can still change the locale variables or
 * files after SetFolder. Log captures count the errors and warnings, and that count is often the
 * only sign that a text came from the English fallback.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/l10n/Localization.hpp"

using Engine::Localization;
using Engine::LogCapture;
using Engine::LogLevel;

namespace {

// saved_ runs parallel to this list, so its order must stay the same between SetUp and TearDown.
const char* const LocaleVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

// A fresh folder of term files and a known locale environment per test.
class L10nTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : LocaleVars) {
            const char* value = std::getenv(v);
            // The value is copied because the pointer from getenv may not outlive a change to the
            // environment. An empty optional marks a variable that was not set, so that TearDown
            // unsets it again.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(v);
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "tintora-l10n-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        // mkdtemp replaces the X characters in place, so it needs a writable buffer with a closing
        // zero.
        buf.push_back('\0');
        ASSERT_NE(::mkdtemp(buf.data()), nullptr);
        folder_ = buf.data();
        Localization::Reset();
        // "rtl" may be left out, as for English. Only English has "bye", which the fallback tests
        // rely on.
        Write("languages.json", R"([{"name":"English","code":"en"},{"name":"French","code":"fr","rtl":false},)"
                                R"({"name":"Portuguese","code":"pt"},{"name":"Arabic","code":"ar","rtl":true}])");
        Write("English.json", R"({"hello":"Hello","bye":"Goodbye"})");
        Write("French.json", R"({"hello":"Bonjour"})");
        Write("Portuguese.json", R"({"hello":"Olá"})");
        Write("Arabic.json", R"({"hello":"مرحبا"})");
        Localization::SetFolder(folder_.string());
    }
    void TearDown() override {
        Localization::Reset();
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                ::setenv(LocaleVars[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(LocaleVars[i]);
        }
        // With an error code, a failed cleanup does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is written
        // out before the next call reads the file.
        std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc) << text;
    }

    std::filesystem::path folder_;
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(L10nTest, ShippedLanguagesEachHaveTheirTerms) {
    Localization::SetFolder(std::string(TINTORA_SOURCE_DIR) + "/assets/l10n");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"English", "en"}, {"Spanish", "es"}, {"Portuguese", "pt"}, {"German", "de"}, {"French", "fr"},
        {"Italian", "it"}, {"Dutch", "nl"},   {"Japanese", "ja"},   {"Korean", "ko"}, {"Arabic", "ar"},
    };
    LogCapture log;
    const auto& languages = Localization::languages();
    // An ASSERT, because the loop indexes languages by the expected count. The order of the list
    // is checked too.
    ASSERT_EQ(languages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(languages[i].name, expected[i].first);
        EXPECT_EQ(languages[i].code, expected[i].second);
        ASSERT_TRUE(Localization::SetLanguage(expected[i].first));
        EXPECT_EQ(Localization::CurrentLanguageCode(), expected[i].second);
        // Neither of these two checks shows that the language has the term itself, since both are
        // also met through English. A language lacking it is caught by the warning count after the
        // loop.
        EXPECT_TRUE(Localization::HasTerm("language_name"));
        EXPECT_NE(Localization::GetTranslation("language_name"), "language_name");
        EXPECT_EQ(Localization::isRightToLeft(), expected[i].first == "Arabic");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    ASSERT_TRUE(Localization::SetLanguage("Japanese"));
    EXPECT_EQ(Localization::GetTranslation("language_name"), "日本語");
}

TEST_F(L10nTest, MissingTermGivesTheKeyAndIsLoggedOncePerKey) {
    LogCapture log;
    EXPECT_EQ(Localization::GetTranslation("hello"), "Hello");
    // A missing term comes back as its own key, and three lookups give one warning.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Localization::GetTranslation("no_such_term"), "no_such_term");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no_such_term"));
    EXPECT_EQ(Localization::GetTranslation("other_term"), "other_term");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    // Missing in one language is its own fault: French lacks "bye", shows the English text
    // and says so once.
    ASSERT_TRUE(Localization::SetLanguage("French"));
    EXPECT_TRUE(Localization::HasTerm("bye"));
    EXPECT_EQ(Localization::GetTranslation("bye"), "Goodbye");
    EXPECT_EQ(Localization::GetTranslation("bye"), "Goodbye");
    EXPECT_EQ(Localization::GetTranslation("hello"), "Bonjour");
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"bye\" in French"));
    // This key was already reported under English, but the once-only rule is kept per language, so
    // French adds the fourth warning.
    EXPECT_EQ(Localization::GetTranslation("no_such_term"), "no_such_term");
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(L10nTest, SettingALanguageRaisesTheChangeEventWithNewTermsInPlace) {
    std::vector<std::string> heard;
    // The handler looks up a term during the event, so the new terms have to be loaded before it
    // is raised; otherwise it would record the old text.
    Localization::languageChanged().Subscribe(
        [&] { heard.push_back(Localization::CurrentLanguageCode() + ":" + Localization::GetTranslation("hello")); });
    EXPECT_EQ(Localization::CurrentLanguage(), "English");  // first use picks; that is no change
    EXPECT_TRUE(heard.empty());

    ASSERT_TRUE(Localization::SetLanguage("French"));
    ASSERT_TRUE(Localization::SetLanguage("French"));  // already current: nothing to hear
    // A region without an entry of its own falls back to the plain code, so pt-BR gives pt. Codes
    // are also matched without regard to case, as AR shows.
    ASSERT_TRUE(Localization::SetLanguageByCode("pt-BR"));
    ASSERT_TRUE(Localization::SetLanguageByCode("AR"));
    EXPECT_EQ(heard, (std::vector<std::string>{"fr:Bonjour", "pt:Olá", "ar:مرحبا"}));
    EXPECT_TRUE(Localization::isRightToLeft());
    ASSERT_TRUE(Localization::SetLanguage("English"));
    EXPECT_FALSE(Localization::isRightToLeft());
}

TEST_F(L10nTest, UnknownLanguageIsRefusedWithAnError) {
    ASSERT_TRUE(Localization::SetLanguage("French"));
    int raised = 0;
    // Subscribed after French is set, so the count starts from zero and any refused call that
    // still raised the event would show.
    Localization::languageChanged().Subscribe([&] { ++raised; });
    struct Case {
        bool byCode;
        const char* value;
    };
    // Names are matched by exact case, unlike codes, so "french" is refused. For "xx-FR" only the
    // language part counts; the region must not lead to French.
    for (const Case& c : {Case{false, "Klingon"}, Case{false, "french"}, Case{false, ""}, Case{true, "xx"},
                          Case{true, "xx-FR"}, Case{true, ""}}) {
        SCOPED_TRACE(c.value);
        LogCapture log;
        EXPECT_FALSE(c.byCode ? Localization::SetLanguageByCode(c.value) : Localization::SetLanguage(c.value));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(Localization::CurrentLanguage(), "French");
        EXPECT_EQ(Localization::GetTranslation("hello"), "Bonjour");
    }
    EXPECT_EQ(raised, 0);
}

TEST_F(L10nTest, StartLanguageFollowsTheSystemLocaleElseEnglish) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {nullptr, "fr_FR.UTF-8", "French"},
        {nullptr, "pt_BR.UTF-8", "Portuguese"},
        {nullptr, "ar_EG.UTF-8@latin", "Arabic"},
        {"fr_CA.UTF-8", "pt_PT.UTF-8", "French"},
        {nullptr, "C.UTF-8", "English"},
        {nullptr, "zz_ZZ.UTF-8", "English"},
        {nullptr, nullptr, "English"},
        {"", "fr_FR", "French"},
    };
    // LC_ALL wins over LANG, and the charset and any modifier after the code are ignored:
    // ar_EG.UTF-8@latin gives ar. LC_MESSAGES stays unset from SetUp.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lang ? c.lang : "-"));
        // Without a reset the language picked in the case before would stay and the new locale
        // would not be looked at.
        Localization::Reset();
        Localization::SetFolder(folder_.string());
        c.lcAll ? ::setenv("LC_ALL", c.lcAll, 1) : ::unsetenv("LC_ALL");
        c.lang ? ::setenv("LANG", c.lang, 1) : ::unsetenv("LANG");
        EXPECT_EQ(Localization::CurrentLanguage(), c.expected);
    }
    // An explicit choice wins over the system's.
    Localization::Reset();
    Localization::SetFolder(folder_.string());
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    // Chosen before anything asks for the current language, so the locale must not be applied
    // afterwards.
    ASSERT_TRUE(Localization::SetLanguageByCode("pt"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Portuguese");
}

TEST_F(L10nTest, BrokenFilesAreReportedAndShowTheEnglishTexts) {
    // The entry that is not a string costs one error and is skipped; "hello" and "bye" on either
    // side of it stay usable.
    Write("French.json", R"({"hello":"Bonjour","count":3,"bye":"Au revoir"})");
    Write("Portuguese.json", R"({"hello": "Olá")");
    std::filesystem::remove(folder_ / "Arabic.json");
    struct Case {
        const char* language;
        const char* errorText;
        const char* hello;
    };
    for (const Case& c : {Case{"French", "count", "Bonjour"}, Case{"Portuguese", "not valid JSON", "Hello"},
                          Case{"Arabic", "Arabic.json", "Hello"}}) {
        SCOPED_TRACE(c.language);
        LogCapture log;
        // Setting the language succeeds even when its term file is broken or missing: being in the
        // list is enough, and the texts then come from English.
        ASSERT_TRUE(Localization::SetLanguage(c.language));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.errorText));
        EXPECT_EQ(Localization::GetTranslation("hello"), c.hello);
    }
    EXPECT_TRUE(Localization::SetLanguage("French"));
    EXPECT_EQ(Localization::GetTranslation("bye"), "Au revoir");

    // Without a usable list nothing can be chosen, and texts fall back to their keys in English.
    Write("languages.json", "[{\"name\":\"English\"");
    // Drops the list already loaded, so that the cut-off one is read.
    Localization::Reset();
    LogCapture log;
    Localization::SetFolder(folder_.string());
    // English with code "en" is there even without a list, while French is refused although its
    // term file still exists.
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
    EXPECT_FALSE(Localization::SetLanguage("French"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "languages.json"));
}

TEST_F(L10nTest, ChangingTheFolderKeepsTheChosenLanguage) {
    ASSERT_TRUE(Localization::SetLanguage("French"));
    // Placed inside the test's folder, so TearDown removes it too.
    std::filesystem::path other = folder_ / "other";
    std::filesystem::create_directory(other);
    std::ofstream(other / "languages.json") << R"([{"name":"English","code":"en"},{"name":"French","code":"fr"}])";
    std::ofstream(other / "French.json") << R"({"hello":"Salut"})";
    // No language is set again: the new folder's terms must be used for the current choice, so
    // "Bonjour" becomes "Salut".
    Localization::SetFolder(other.string());
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    EXPECT_EQ(Localization::GetTranslation("hello"), "Salut");
}

}  // namespace

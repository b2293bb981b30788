// Every shipped language draws: the terms' glyphs, the per-language fonts, the language switch.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "CommonTestSupport.hpp"
#include "app/common/JapanLocalization.hpp"
#include "app/common/LanguageSwitcher.hpp"
#include "engine/core/Log.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextGenerator.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace {

const std::string kL10n = std::string(TINTORA_ASSETS_DIR) + "/l10n";

// Works on the shipped language files and fonts, and every test starts in English.
class LanguageFonts : public CommonTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Localization::Reset();
        Localization::SetFolder(kL10n);
        ASSERT_TRUE(Localization::SetLanguage("English"));
        JapanLocalization::FollowLanguageForFallback();
    }
    void TearDown() override {
        Localization::Reset();
        // The fallback language belongs to Font and outlives the fixture, so it is put back for
        // the tests that follow.
        Font::SetFallbackLanguage("en");
        Fixture::TearDown();
    }
    Text* MakeText(const char* name, Transform* parent = nullptr) {
        GameObject* go = MakeUiObject(name, parent);
        auto* t = go->AddComponent<Text>();
        t->SetText("Text");
        return t;
    }
};

// The characters of `text` that `font` and its fallback chain cannot draw, as text.
std::set<std::string> Undrawable(Font& font, const std::string& text) {
    std::set<std::string> out;
    std::vector<TextGenerator::Token> tokens;
    TextGenerator::Tokenize(text, tokens);
    for (const auto& tok : tokens) {
        if (tok.kind != TextGenerator::Token::Kind::Word) continue;
        const std::string piece = text.substr(tok.begin, tok.length);
        // The whole word is shaped at once, as it would be drawn, because in scripts such as
        // Arabic the glyph depends on the neighbouring letters.
        const Font::Run& run = font.Shape(32, piece);
        for (const Font::ShapedGlyph& g : run.glyphs) {
            // Index 0 is the font's glyph for a missing character, so any other index can be
            // drawn.
            if (g.index != 0) continue;
            // The cluster is a byte offset into the word. Bytes of the form 10xxxxxx continue a
            // UTF-8 character, so the end moves past them: for é, stored as C3 A9, it goes from
            // one byte to two and the report shows the whole letter.
            size_t end = g.cluster + 1;
            while (end < piece.size() && (static_cast<unsigned char>(piece[end]) & 0xC0) == 0x80) ++end;
            out.insert(piece.substr(g.cluster, end - g.cluster));
        }
    }
    return out;
}

TEST_F(LanguageFonts, EveryTermOfEveryShippedLanguageHasAGlyphInTheAppsFonts) {
    // Serves here only to hold the three fonts and is not attached to any text.
    JapanLocalization fonts(Font::ForLanguage("ja"), Font::ForLanguage("ko"), Font::ForLanguage("ar"));
    ASSERT_TRUE(Font::Default() && fonts.japanesFont && fonts.koreanFont && fonts.arabicFont);
    const auto& languages = Localization::languages();
    ASSERT_EQ(languages.size(), 10u);
    std::string names;
    int checked = 0;
    for (const LanguageInfo& language : languages) {
        SCOPED_TRACE(language.name);
        // The language is really switched and not just read from its file, because the fallback
        // chain follows the current language.
        ASSERT_TRUE(Localization::SetLanguage(language.name));
        std::ifstream in(kL10n + "/" + language.name + ".json");
        const nlohmann::json terms = nlohmann::json::parse(in);
        // The text's font as the language sets it, and the default font for texts that only
        // the fallback chain serves (the system screens, the language list).
        std::vector<Font*> used{Font::Default().get()};
        if (language.code == "ja") used.push_back(fonts.japanesFont.get());
        if (language.code == "ko") used.push_back(fonts.koreanFont.get());
        if (language.code == "ar") used.push_back(fonts.arabicFont.get());
        for (const auto& [term, value] : terms.items()) {
            ASSERT_TRUE(value.is_string()) << term;
            const std::string text = value.get<std::string>();
            // Collects each language's own name for the check after the loop, which needs all of
            // them in the default font while a single language is set.
            if (term == "language_name") names += text + " ";
            for (Font* font : used) {
                const auto missing = Undrawable(*font, text);
                std::string list;
                // Lists all missing characters of a term, so one run shows everything a font
                // lacks.
                for (const auto& c : missing) list += "'" + c + "' ";
                EXPECT_TRUE(missing.empty()) << term << " in " << font->path() << ": " << list;
                ++checked;
            }
        }
    }
    // Guards against passing on empty files. Each term counts once per font, so a Japanese term
    // counts twice.
    EXPECT_GT(checked, 800);
    // The language list shows every name in its own script, all in one font.
    EXPECT_TRUE(Undrawable(*Font::Default(), names).empty()) << names;
}

// Checks one direction only: a term that English lacks goes unnoticed in another file. English is
// compared with itself as well, which catches an empty English text.
TEST_F(LanguageFonts, EveryLanguageFileHasEveryEnglishTerm) {
    std::ifstream en(kL10n + "/English.json");
    const nlohmann::json english = nlohmann::json::parse(en);
    for (const LanguageInfo& language : Localization::languages()) {
        SCOPED_TRACE(language.name);
        std::ifstream in(kL10n + "/" + language.name + ".json");
        const nlohmann::json terms = nlohmann::json::parse(in);
        for (const auto& [term, value] : english.items()) {
            ASSERT_TRUE(terms.contains(term)) << term;
            EXPECT_FALSE(terms[term].get<std::string>().empty()) << term;
        }
    }
}

TEST_F(LanguageFonts, TheFontStepFollowsTheLanguageLive) {
    Text* text = MakeText("Title");
    // Emptied so that the direction comes from the language. The word set by MakeText opens with a
    // Latin letter and would keep reading from the left in Arabic.
    text->SetText("");
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetLineSpacing(1.1f);
    JapanLocalization* loc = JapanLocalization::AddTo(text->gameObject());
    ASSERT_TRUE(loc->isInited);
    EXPECT_EQ(text->font(), Font::Default());
    EXPECT_FALSE(loc->correctAlignmentForRTL);  // the text mirrors its alignment itself

    struct Step {
        const char* language;
        std::shared_ptr<Font> font;
        float spacing;
        bool rightToLeft;
    };
    // The Japanese and Korean fonts need tighter lines. The checks below only fix the order, 0.5 <
    // ja < ko < 1, and leave the exact factors to the fonts.
    const float ja = JapanLocalization::LineSpacingFactor(loc->japanesFont.get(), -50.0f);
    const float ko = JapanLocalization::LineSpacingFactor(loc->koreanFont.get(), -15.0f);
    EXPECT_LT(ja, ko);
    EXPECT_LT(ko, 1.0f);
    EXPECT_GT(ja, 0.5f);
    // Korean comes up twice with other languages in between, so a factor applied on top of an
    // earlier one would show. The factor replaces the text's own spacing of 1.1, and Arabic and
    // German have to bring that 1.1 back.
    for (const Step& s : {Step{"Korean", loc->koreanFont, ko, false}, Step{"Japanese", loc->japanesFont, ja, false},
                          Step{"Arabic", loc->arabicFont, 1.1f, true}, Step{"Korean", loc->koreanFont, ko, false},
                          Step{"German", Font::Default(), 1.1f, false}}) {
        SCOPED_TRACE(s.language);
        ASSERT_TRUE(Localization::SetLanguage(s.language));
        EXPECT_EQ(text->font(), s.font);
        EXPECT_FLOAT_EQ(text->lineSpacing(), s.spacing);
        EXPECT_EQ(text->isRightToLeft(), s.rightToLeft);
        // The set alignment stays as it was, even in Arabic, since this text does its mirroring
        // itself.
        EXPECT_EQ(text->alignment(), TextAnchor::MiddleLeft);
    }
}

TEST_F(LanguageFonts, ATextThatLeavesAlignmentToItRightAlignsInArabic) {
    Text* text = MakeText("Caption");
    text->SetText("");  // its words come with the language
    text->SetAlignment(TextAnchor::UpperLeft);
    // Turned off before the component is added, which then takes over the mirroring, as its
    // correctAlignmentForRTL shows.
    text->SetMirrorsAlignmentForRightToLeft(false);
    Text* centred = MakeText("Centred");
    // Centred text has no side to swap, so it must come through Arabic unchanged.
    centred->SetAlignment(TextAnchor::LowerCenter);
    centred->SetMirrorsAlignmentForRightToLeft(false);
    JapanLocalization* loc = JapanLocalization::AddTo(text->gameObject());
    JapanLocalization::AddTo(centred->gameObject());
    EXPECT_TRUE(loc->correctAlignmentForRTL);

    ASSERT_TRUE(Localization::SetLanguage("Arabic"));
    EXPECT_EQ(text->alignment(), TextAnchor::UpperRight);
    EXPECT_TRUE(text->isRightToLeft());
    EXPECT_EQ(text->font(), loc->arabicFont);
    EXPECT_EQ(centred->alignment(), TextAnchor::LowerCenter);
    // A text that opens with a Latin word (the app's name) keeps reading from the left.
    Text* brand = MakeText("Brand");
    brand->SetText("Tintora");
    // Added while Arabic is already set, so the font has to be applied right away and not at the
    // next switch.
    JapanLocalization::AddTo(brand->gameObject());
    EXPECT_FALSE(brand->isRightToLeft());
    EXPECT_EQ(brand->font(), loc->arabicFont);
    ASSERT_TRUE(Localization::SetLanguage("French"));
    // The original left alignment has to come back, so it must be remembered while Arabic is
    // shown.
    EXPECT_EQ(text->alignment(), TextAnchor::UpperLeft);
    EXPECT_FALSE(text->isRightToLeft());
}

TEST_F(LanguageFonts, AMissingFontIsLoggedOncePerChangeAndKeepsTheFont) {
    GameObject* parent = MakeUiObject("Panel");
    Text* text = MakeText("Label", parent->transform());
    // Only the Korean font is given, so switching to Japanese or Arabic has nothing to apply.
    auto* loc = text->gameObject()->AddComponent<JapanLocalization>(nullptr, Font::ForLanguage("ko"), nullptr);
    const auto before = text->font();
    LogCapture log;
    ASSERT_TRUE(Localization::SetLanguage("Japanese"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Font is not assigned. Name object --> Label --> Panel"));
    EXPECT_EQ(text->font(), before);
    EXPECT_FLOAT_EQ(text->lineSpacing(), 1.0f);
    ASSERT_TRUE(Localization::SetLanguage("Korean"));
    EXPECT_EQ(text->font(), loc->koreanFont);
    // A switch that finds its font logs nothing, so the count stays where Japanese left it.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    ASSERT_TRUE(Localization::SetLanguage("Arabic"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // The font kept is the one in use, here Korean, and not the default the text began with.
    EXPECT_EQ(text->font(), loc->koreanFont);
}

// The clone is made before the language changes. If its component still pointed at the template's
// text, the copy would keep the old font.
TEST_F(LanguageFonts, ClonesOfATemplateFollowTheirOwnText) {
    GameObject* templ = MakeUiObject("Template");
    Text* text = templ->AddComponent<Text>();
    JapanLocalization::AddTo(templ);
    GameObject* copy = Engine::Instantiate(templ);
    Text* copyText = copy->GetComponent<Text>();
    ASSERT_TRUE(Localization::SetLanguage("Korean"));
    EXPECT_EQ(copyText->font(), text->font());
    EXPECT_EQ(copyText->font(), copy->GetComponent<JapanLocalization>()->koreanFont);
}

TEST_F(LanguageFonts, TheSwitcherSetsTheDropDownsLanguageAndIgnoresOtherValues) {
    GameObject* go = MakeUiObject("LanguageDropdown");
    auto* dropdown = go->AddComponent<Dropdown>();
    // Ten options but only nine languages behind them, so value 9 is one that the switcher has to
    // ignore.
    for (int i = 0; i < 10; ++i) dropdown->options.push_back("option");
    auto* switcher = go->AddComponent<LanguageSwitcher>();
    switcher->dropdown = dropdown;
    dropdown->onValueChanged.Subscribe([switcher](int v) { switcher->OnLanguageChanged(v); });
    const char* expected[] = {"English", "Spanish", "Portuguese", "German", "French",
                              "Italian", "Dutch",   "Japanese",   "Korean"};
    // Counts down so that English comes last. It is already set at the start, and checking it
    // first would prove nothing.
    for (int v = 8; v >= 0; --v) {
        dropdown->SetValue(v);
        EXPECT_EQ(Localization::CurrentLanguage(), expected[v]);
    }
    ASSERT_TRUE(Localization::SetLanguage("Korean"));
    // Sets the value without a notification and then calls the switcher by hand, so value and
    // argument can differ. Value 9 has no language and changes nothing. Further down, value 1
    // gives Spanish although the argument 7 would mean Japanese.
    dropdown->SetValueWithoutNotify(9);
    switcher->OnLanguageChanged(0);  // the argument is not what counts
    EXPECT_EQ(Localization::CurrentLanguage(), "Korean");
    dropdown->SetValueWithoutNotify(1);
    switcher->OnLanguageChanged(7);
    EXPECT_EQ(Localization::CurrentLanguage(), "Spanish");
    // Arabic is a shipped language but has no place in the drop-down's list, which is reported as
    // -1.
    EXPECT_EQ(LanguageSwitcher::ValueOf("Arabic"), -1);
    EXPECT_EQ(LanguageSwitcher::ValueOf("Dutch"), 6);
}

}  // namespace

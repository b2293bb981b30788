// Text: shaping, the glyph atlas, wrapping, best fit, right-to-left.
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Engine::UI;
using namespace UiTest;

namespace {

struct Ink {
    int count = 0;
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    float centreX() const { return count ? 0.5f * static_cast<float>(minX + maxX) : -1.0f; }
};

// Lit pixels of a screen region (origin bottom left).
Ink InkIn(const Engine::Image& shot, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto p = RenderTest::At(shot, x, shot.height - 1 - y);
            if (p.r + p.g + p.b < 200) continue;
            ++ink.count;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    return ink;
}

class TextFixture : public UiFixture {
protected:
    Text* MakeText(const std::string& s, float x, float y, float w, float h, std::shared_ptr<Font> font = nullptr) {
        if (!canvas) canvas = MakeCanvas();
        RectTransform* rt = MakeRect("Label", canvas->transform(), x, y, w, h);
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->SetFont(std::move(font));
        t->SetFontSize(20);
        t->SetText(s);
        return t;
    }
    GameObject* canvas = nullptr;
};

TEST_F(TextFixture, LatinTextRendersInsideItsRect) {
    ASSERT_TRUE(Font::Default());
    Text* t = MakeText("Hello", 10, 60, 140, 40);
    t->SetColor(Color::white());
    const Engine::Image shot = Draw();
    const Ink inside = InkIn(shot, 10, 60, 150, 100);
    EXPECT_GT(inside.count, 40);
    EXPECT_LT(inside.minX, 20);  // upper-left aligned
    EXPECT_GT(inside.minY, 70);
    EXPECT_EQ(InkIn(shot, 0, 0, 160, 58).count, 0);
    EXPECT_EQ(t->lineCount(), 1);
}

TEST_F(TextFixture, RightToLeftTextReadsFromTheRightAndMirrorsAlignment) {
    Text* latin = MakeText("Hello", 0, 80, 160, 40);
    latin->SetAlignment(TextAnchor::UpperLeft);
    auto arabicFont = Font::ForLanguage("ar");
    ASSERT_TRUE(arabicFont);
    EXPECT_NE(arabicFont->path().find("Noto"), std::string::npos) << arabicFont->path();
    // Arabic lines are tall: the box holds one.
    Text* arabic = MakeText("مرحبا بالعالم", 0, 0, 160, 80, arabicFont);
    arabic->SetAlignment(TextAnchor::UpperLeft);
    EXPECT_TRUE(arabic->isRightToLeft());
    EXPECT_FALSE(latin->isRightToLeft());

    Engine::Image shot = Draw();
    const Ink l = InkIn(shot, 0, 80, 160, 120), a = InkIn(shot, 0, 0, 160, 80);
    ASSERT_GT(l.count, 20);
    ASSERT_GT(a.count, 20);
    EXPECT_LT(l.centreX(), 60.0f);
    EXPECT_GT(a.centreX(), 100.0f);  // "upper left" reads as the reading start: the right
    EXPECT_GT(a.maxX, 150);

    // Forcing a direction mirrors a Latin text too.
    latin->SetDirection(Text::Direction::RightToLeft);
    shot = Draw();
    EXPECT_GT(InkIn(shot, 0, 80, 160, 120).centreX(), 100.0f);
    // A right alignment of a right-to-left text is its reading end: the left.
    arabic->SetAlignment(TextAnchor::UpperRight);
    shot = Draw();
    EXPECT_LT(InkIn(shot, 0, 0, 160, 80).centreX(), 60.0f);
}

TEST_F(TextFixture, JapaneseAndKoreanRenderWithTheCjkFontAndWrapBetweenCharacters) {
    auto ja = Font::ForLanguage("ja");
    auto ko = Font::ForLanguage("ko");
    ASSERT_TRUE(ja);
    ASSERT_TRUE(ko);
    EXPECT_NE(ja->path().find("CJK"), std::string::npos) << ja->path();
    Text* jp = MakeText("こんにちは世界、色を塗りましょう", 0, 40, 100, 80, ja);
    Text* kr = MakeText("안녕하세요", 0, 0, 160, 40, ko);
    const Engine::Image shot = Draw();
    EXPECT_GT(InkIn(shot, 0, 40, 100, 120).count, 100);
    EXPECT_GT(InkIn(shot, 0, 0, 160, 40).count, 50);
    // No spaces, yet it wraps to the width.
    EXPECT_GE(jp->lineCount(), 2);
    EXPECT_EQ(InkIn(shot, 101, 40, 160, 120).count, 0);
    EXPECT_EQ(kr->lineCount(), 1);
}

TEST_F(TextFixture, NewTextsOfKnownGlyphsAddNothingToTheAtlas) {
    auto font = Font::ForLanguage("en");
    ASSERT_TRUE(font);
    Text* t = MakeText("1234567890", 0, 60, 160, 40, font);
    t->SetColor(Color::white());
    Draw();
    const size_t glyphs = font->cachedGlyphCount();
    EXPECT_GE(glyphs, 10u);
    const int pages = font->atlas().pageCount();
    for (const char* s : {"90817", "5555", "0123", "9876543210"}) {
        t->SetText(s);
        const Engine::Image shot = Draw();
        EXPECT_EQ(font->cachedGlyphCount(), glyphs) << s;
        EXPECT_GT(InkIn(shot, 0, 60, 160, 100).count, 20) << s;
    }
    EXPECT_EQ(font->atlas().pageCount(), pages);
    // A glyph is rasterised once however many texts use it: its atlas cell holds ink.
    const Font::Run& run = font->Render(20, "8");
    ASSERT_EQ(run.glyphs.size(), 1u);
    const Font::Glyph& g = font->GlyphFor(20, run.glyphs[0].index);
    ASSERT_GE(g.slot.page, 0);
    int lit = 0;
    for (int y = g.slot.y; y < g.slot.y + g.slot.height; ++y)
        for (int x = g.slot.x; x < g.slot.x + g.slot.width; ++x)
            lit += font->atlas().PixelAt(g.slot.page, x, y).a > 128;
    EXPECT_GT(lit, 10);
}

TEST_F(TextFixture, ArabicLettersJoinAndCjkRunsShapeOneGlyphACharacter) {
    auto ar = Font::ForLanguage("ar");
    auto ja = Font::ForLanguage("ja");
    ASSERT_TRUE(ar);
    ASSERT_TRUE(ja);
    // The same letter takes a different form alone and inside a word.
    const Font::Run alone = ar->Shape(20, "ب");
    const Font::Run joined = ar->Shape(20, "ببب");
    ASSERT_EQ(alone.glyphs.size(), 1u);
    ASSERT_EQ(joined.glyphs.size(), 3u);
    EXPECT_TRUE(joined.rightToLeft);
    EXPECT_NE(joined.glyphs[0].index, alone.glyphs[0].index);
    EXPECT_NE(joined.glyphs[1].index, alone.glyphs[0].index);
    // Drawn from the left, the first letter (cluster 0) is on the right.
    EXPECT_EQ(joined.glyphs.back().cluster, 0u);
    EXPECT_GT(joined.glyphs.back().x, joined.glyphs.front().x);
    const Font::Run kana = ja->Shape(20, "ぬりえ");
    ASSERT_EQ(kana.glyphs.size(), 3u);
    EXPECT_FALSE(kana.rightToLeft);
    EXPECT_GT(kana.advance, 40);
}

TEST_F(TextFixture, WrappingLineSpacingAndBestFit) {
    Text* t = MakeText("one two three four five six seven eight nine ten", 0, 0, 60, 120);
    const float single = t->preferredHeight();
    EXPECT_GT(single, 3 * 20.0f);  // several lines at width 60
    EXPECT_GT(t->preferredWidth(), 60.0f);
    t->SetLineSpacing(2.0f);
    EXPECT_NEAR(t->preferredHeight(), 2 * single, 0.01f);
    t->SetLineSpacing(1.0f);

    // Overflowing horizontally: one line.
    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    Draw();
    EXPECT_EQ(t->lineCount(), 1);

    // Best fit picks the largest size at which the text fits its box.
    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(6);
    t->SetResizeTextMaxSize(60);
    t->rectTransform()->SetSizeDelta({150, 30});
    Draw();
    const int fitted = t->usedFontSize();
    EXPECT_GE(fitted, 6);
    EXPECT_LT(fitted, 20);
    EXPECT_GE(t->lineCount(), 1);
    t->rectTransform()->SetSizeDelta({150, 110});
    Draw();
    EXPECT_GT(t->usedFontSize(), fitted);
}

TEST_F(TextFixture, AFitterSizesATextToItsLines) {
    Text* t = MakeText("Settings", 0, 0, 10, 10);
    auto* fitter = t->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frame();
    const Vector2 size = t->rectTransform()->rect().size();
    EXPECT_NEAR(size.x, t->preferredWidth(), 0.01f);
    EXPECT_GT(size.x, 40.0f);
    EXPECT_GT(size.y, 18.0f);
    t->SetText("Settings and more");
    Frame();
    EXPECT_GT(t->rectTransform()->rect().width, size.x + 20.0f);
}

TEST_F(TextFixture, AHugeTextIsLaidOutOnceNotEveryFrame) {
    std::string huge;
    huge.reserve(100000);
    for (int i = 0; huge.size() < 100000; ++i) huge += "word" + std::to_string(i % 97) + " ";
    huge.resize(100000);
    Text* t = MakeText(huge, 0, 0, 160, 120);
    Draw();
    const int layouts = t->layoutCount();
    EXPECT_GE(layouts, 1);
    EXPECT_LE(layouts, 2);  // drawn at its width; the preferred sizes share it
    EXPECT_GE(t->lineCount(), 4);
    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_EQ(t->layoutCount(), layouts);
}

TEST_F(TextFixture, MissingFontFileLogsOnceAndDrawsNothing) {
    LogCapture log;
    Text* a = MakeText("Hello", 0, 60, 160, 60);
    Text* b = MakeText("World", 0, 0, 160, 60);
    EXPECT_FALSE(a->SetFontFile("/nonexistent/fonts/Gone-Regular.ttf"));
    EXPECT_FALSE(b->SetFontFile("/nonexistent/fonts/Gone-Regular.ttf"));
    const Engine::Image shot = Draw();
    EXPECT_EQ(InkIn(shot, 0, 0, 160, 120).count, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Gone-Regular.ttf"));
    EXPECT_EQ(a->DumpText(), std::optional<std::string>("Hello"));
}

}  // namespace

TEST_F(TextFixture, ATruncatedBoxShorterThanOneLineStillShowsTheFirstLineCutToTheBox) {
    ASSERT_TRUE(Font::Default());
    // 10 units high for a 20-unit font: no whole line fits.
    Text* t = MakeText("Hello\nWorld", 10, 60, 140, 10);
    t->SetColor(Color::white());
    t->SetAlignment(TextAnchor::MiddleLeft);
    const Engine::Image shot = Draw();
    EXPECT_EQ(t->lineCount(), 1);
    EXPECT_GT(InkIn(shot, 10, 60, 150, 70).count, 10);
    // Cut to the box: nothing above or below it.
    EXPECT_EQ(InkIn(shot, 0, 70, 160, 120).count, 0);
    EXPECT_EQ(InkIn(shot, 0, 0, 160, 60).count, 0);

    // Lines that fit are still truncated as before.
    t->rectTransform()->SetSizeDelta({140, 40});
    Draw();
    EXPECT_EQ(t->lineCount(), 1);
}

namespace {

// Glyphs of a run that no font had, and those a fallback font draws.
struct Coverage {
    int missing = 0, fromFallback = 0;
};
Coverage CoverageOf(const Font::Run& run) {
    Coverage c;
    for (const Font::ShapedGlyph& g : run.glyphs) {
        if (g.index == 0) ++c.missing;
        if (g.font) ++c.fromFallback;
    }
    return c;
}

}  // namespace

TEST_F(TextFixture, CharactersTheFontLacksDrawFromTheFallbackChain) {
    auto latin = Font::Default();
    ASSERT_TRUE(latin);
    struct Case {
        const char* text;
        int glyphs;
        int fromFallback;
        int missing;
    };
    // Kana, Hangul and Arabic are not in the default face; a plane-16 private character is in none.
    for (const Case& c : {Case{"abc", 3, 0, 0}, Case{"\xE3\x81\x82", 1, 1, 0},
                          Case{"A\xED\x95\x9C"
                               "B",
                               3, 1, 0},
                          Case{"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", 3, 3, 0}, Case{"x\xF4\x8F\xBF\xBD", 2, 0, 1}}) {
        SCOPED_TRACE(c.text);
        const Font::Run& run = latin->Shape(24, c.text);
        const Coverage cov = CoverageOf(run);
        EXPECT_GE(static_cast<int>(run.glyphs.size()), c.glyphs);
        EXPECT_EQ(cov.fromFallback > 0, c.fromFallback > 0);
        EXPECT_EQ(cov.missing, c.missing);
        EXPECT_GT(run.advance, 0);
        // Pens only move forward, across the fonts too.
        for (size_t i = 1; i < run.glyphs.size(); ++i) EXPECT_GE(run.glyphs[i].x + 0.01f, run.glyphs[i - 1].x);
    }
    EXPECT_FALSE(latin->HasGlyph(0x3042));
    EXPECT_TRUE(latin->HasGlyph('a'));

    // The fallback's glyphs reach the screen: kana in a text given no font leaves ink.
    Text* t = MakeText("\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86", 10, 60, 140, 40);
    t->SetColor(Color::white());
    const Engine::Image shot = Draw();
    EXPECT_GT(InkIn(shot, 10, 60, 150, 100).count, 60);
}

TEST_F(TextFixture, TheFallbackLanguagePicksItsFontForSharedCharacters) {
    // Han characters are in both the Japanese and the Korean face; the language decides.
    auto latin = Font::Default();
    ASSERT_TRUE(latin);
    const std::string before = Font::fallbackLanguage();
    Font::SetFallbackLanguage("ja");
    const Font* ja = latin->Shape(24, "\xE6\xBC\xA2").glyphs.at(0).font;
    Font::SetFallbackLanguage("ko");
    const Font* ko = latin->Shape(24, "\xE6\xBC\xA2").glyphs.at(0).font;
    Font::SetFallbackLanguage(before);
    ASSERT_TRUE(ja && ko);
    EXPECT_TRUE(ja != ko || ja->faceIndex() != ko->faceIndex()) << ja->path();
}

TEST_F(TextFixture, ALineSpacingFactorDrawsTheLinePitchItStandsFor) {
    // Hundredths of an em added to the line height, as a factor of it: on screen the second
    // line sits that much closer.
    auto ja = Font::ForLanguage("ja");
    ASSERT_TRUE(ja);
    constexpr int kSize = 20;
    const int lineSkip = ja->GetMetrics(kSize).lineSkip;
    auto pitchOf = [&](float spacing) {
        Text* t = MakeText("\xE4\xB8\x80\n\xE4\xB8\x80", 10, 0, 60, 120, ja);  // two lines of a flat stroke
        t->SetColor(Color::white());
        t->SetLineSpacing(spacing);
        const Engine::Image shot = Draw();
        std::vector<int> rows;
        for (int y = kHeight - 1; y >= 0; --y)
            if (InkIn(shot, 10, y, 70, y + 1).count > 3) rows.push_back(y);
        Destroy(t->gameObject());
        Draw();
        // The tops of the two strokes, from the top of the screen.
        int first = -1, second = -1;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (first < 0)
                first = rows[i];
            else if (rows[i - 1] - rows[i] > 2) {
                second = rows[i];
                break;
            }
        }
        return first >= 0 && second >= 0 ? first - second : -1;
    };
    const int plain = pitchOf(1.0f);
    EXPECT_NEAR(plain, lineSkip, 1);
    const float factor = 1.0f + (-50.0f / 100.0f) * static_cast<float>(kSize) / static_cast<float>(lineSkip);
    EXPECT_NEAR(pitchOf(factor), lineSkip - kSize / 2, 1);
}

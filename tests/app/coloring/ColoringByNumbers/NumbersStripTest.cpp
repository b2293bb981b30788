// The by-numbers palette strip: one button and one progress bar per palette entry, the selection,
// the finish of an entry, and the bars' labels, drawn for real on the shared headless window.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ColoringViewSupport.hpp"
#include "RenderTestSupport.hpp"
#include "app/coloring/ColoringByNumbers/ByNumbersPaletteButton.hpp"
#include "app/coloring/ColoringByNumbers/ColorProgressManager.hpp"
#include "app/coloring/ColoringByNumbers/NumbersScroll.hpp"
#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using ColoringViewTest::Picture;

namespace {

// Fixture for the strip tests. Strip() builds the object tree, a test hands it palette data
// through Init, and everything goes with the world in TearDown.
class NumbersStrip : public RenderTest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Tweens::Reset();
        // This switch is a static shared by the whole process. Its value is kept here and put back
        // in TearDown, so that tests run later in the same binary find it as it was.
        saved = Tintora::Utils::SvgUtils::useOnlyFreeMode;
        Tintora::Utils::SvgUtils::useOnlyFreeMode = false;
    }
    void TearDown() override {
        // The objects go first, then the tweens and routines that may have been driving them, and
        // the base fixture last, the reverse of SetUp.
        World::Get().Shutdown();
        Tweens::Reset();
        Routines::Reset();
        Tintora::Utils::SvgUtils::useOnlyFreeMode = saved;
        RenderFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static UI::RectTransform* Ui(const std::string& name, Transform* parent = nullptr) {
        // The cast is unchecked. It holds because CreateWith makes the object with a RectTransform
        // as its transform; an object made with a plain Transform must not go through here.
        return static_cast<UI::RectTransform*>(GameObject::CreateWith<UI::RectTransform>(name, parent)->transform());
    }
    // A strip with a button and a bar template, as the scene builds it.
    NumbersScroll* Strip() {
        UI::RectTransform* root = Ui("NumbersScroll");
        UI::RectTransform* content = Ui("Content", root);
        auto* scroll = root->gameObject()->AddComponent<UI::ScrollRect>();
        scroll->content = content;
        auto* strip = root->gameObject()->AddComponent<NumbersScroll>();

        UI::RectTransform* b = Ui("PaletteColor", root);
        UI::RectTransform* disc = Ui("ColorImage", b);
        disc->gameObject()->AddComponent<UI::Image>();
        UI::RectTransform* ring = Ui("SelectionImage", b);
        auto* ringImage = ring->gameObject()->AddComponent<UI::Image>();
        auto* text = Ui("Text", b)->gameObject()->AddComponent<UI::Text>();
        b->gameObject()->AddComponent<UI::Button>();
        auto* button = b->gameObject()->AddComponent<ByNumbersPaletteButton>();
        button->colorImage = disc;
        button->selectionImage = ringImage;
        button->text = text;
        // The template is switched off so that it does not show up as an entry of its own beside
        // the buttons Init makes. The bar template below is treated the same way.
        b->gameObject()->SetActive(false);
        strip->paletteColorTemplate = button;

        // The bars hang under a root of their own, outside the scroll, so they are not part of the
        // content that scrolls.
        UI::RectTransform* bars = Ui("Progresses");
        UI::RectTransform* bar = Ui("ColorProgress", bars);
        auto* group = bar->gameObject()->AddComponent<UI::CanvasGroup>();
        auto* fill = Ui("Fill", bar)->gameObject()->AddComponent<UI::Image>();
        auto* label = Ui("ProgressText", bar)->gameObject()->AddComponent<UI::Text>();
        auto* progress = bar->gameObject()->AddComponent<ColorProgressManager>();
        progress->progressImage = fill;
        progress->progressText = label;
        progress->CanvasGroup = group;
        bar->gameObject()->SetActive(false);
        strip->colorProgressTemplate = progress;
        strip->progressesParent = bars;
        return strip;
    }
    bool saved = true;
};

// Five colours, one layer each; the layers of entry `done` are already coloured.
struct FivePalette {
    // The order of these three members matters. data is built from the layers and from a pointer
    // to state, so it is declared last: it is made after them and destroyed before them.
    VectorAsset asset;
    ByNumbersPreservationData state;
    std::unique_ptr<ByNumbersData> data;
    // With the default -1 no entry is finished and ByNumbersData gets a null state. The five
    // squares are one unit wide and start two units apart, so they never touch.
    explicit FivePalette(int done = -1)
        : asset(Picture(
              {Rect(-5, -5, 1, 1), Rect(-3, -5, 1, 1), Rect(-1, -5, 1, 1), Rect(1, -5, 1, 1), Rect(3, -5, 1, 1)})),
          state(-1, 5) {
        const Color32 fills[] = {
            {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}};
        // Layer i takes fills[i], so an entry can be told by its colour: entry 1 is the green one.
        for (int i = 0; i < 5; ++i) asset.layers[static_cast<size_t>(i)].shapes[0].fill = fills[i];
        // The mark has to be made before data is built, since the state is handed over in the
        // constructor call below.
        if (done >= 0) state.MarkAsColored(done, {0, 0}, 0);
        data =
            std::make_unique<ByNumbersData>(asset.layers, ByNumbersPaletteColors(5), -1, done >= 0 ? &state : nullptr);
    }
};

}  // namespace

TEST_F(NumbersStrip, AFinishedEntryGetsNoButtonNorBarAndTheOthersKeepTheirNumbers) {
    FivePalette p(/*done=*/2);
    NumbersScroll* strip = Strip();
    ByNumbersPaletteColors info(5);
    // Only the flag in the palette info changes. The layer's own fill stays cyan, so the special
    // label colour checked below comes from isBlack and not from the fill.
    info.colors[4].isBlack = true;
    strip->Init(*p.data, info, {});
    // Ids are palette indices and do not close up over a finished entry: 2 gives null, while 3 is
    // still found under 3 and is labelled id + 1, "4".
    EXPECT_EQ(strip->Button(2), nullptr);
    EXPECT_EQ(strip->Progress(2), nullptr);
    ASSERT_NE(strip->Button(3), nullptr);
    EXPECT_EQ(strip->Button(3)->text->text(), "4");
    ASSERT_NE(strip->Button(4), nullptr);
    EXPECT_EQ(strip->Button(4)->text->text(), "5");
    EXPECT_EQ(Color32(strip->Button(4)->text->color()), (Color32{88, 93, 121, 255}));
    EXPECT_NE(Color32(strip->Button(3)->text->color()), (Color32{88, 93, 121, 255}));
    // The bars are made hidden, coloured like their entries.
    ASSERT_NE(strip->Progress(0), nullptr);
    EXPECT_TRUE(strip->Progress(0)->isHidden());
    EXPECT_EQ(Color32(strip->Progress(1)->progressImage->color()), (Color32{0, 255, 0, 255}));
}

TEST_F(NumbersStrip, AClickSelectsItsButtonAndShowsItsBarAlone) {
    FivePalette p;
    NumbersScroll* strip = Strip();
    std::vector<int> clicked;
    strip->Init(*p.data, ByNumbersPaletteColors(5), [&](int id) { clicked.push_back(id); });
    strip->ClickOnColor(3);
    EXPECT_EQ(clicked, std::vector<int>{3});
    EXPECT_TRUE(strip->Button(3)->isSelected());
    EXPECT_FALSE(strip->Button(0)->isSelected());
    EXPECT_FALSE(strip->Progress(3)->isHidden());
    // Nothing deselects entry 3 by hand. The second click alone has to clear the old button and
    // hide its bar.
    strip->ClickOnColor(1);
    EXPECT_FALSE(strip->Button(3)->isSelected());
    EXPECT_TRUE(strip->Progress(3)->isHidden());
    EXPECT_FALSE(strip->Progress(1)->isHidden());
}

TEST_F(NumbersStrip, FinishingTheLastClickableButtonOnTheRightClicksTheNearestOneOnItsLeft) {
    FivePalette p(/*done=*/4);
    NumbersScroll* strip = Strip();
    std::vector<int> clicked;
    strip->Init(*p.data, ByNumbersPaletteColors(5), [&](int id) { clicked.push_back(id); });
    // Entry 4 has no button; finishing 3 leaves nothing clickable to its right.
    EXPECT_TRUE(strip->FinishAndClickOnNextColor(3));
    // The search looks to the right of 3 first, finds no button there, and then takes the nearest
    // on the left. Wrapping round to the start would have clicked 0 instead of 2.
    EXPECT_EQ(clicked, std::vector<int>{2});
    EXPECT_FALSE(strip->Button(3)->IsActive());
    // In the middle, the next one to the right wins, wrapping past the end.
    clicked.clear();
    EXPECT_TRUE(strip->FinishAndClickOnNextColor(0));
    EXPECT_EQ(clicked, std::vector<int>{1});
    // Entries 0 and 3 were finished above and 4 never had a button, so these two calls use up the
    // last clickable ones. The next search must then return false and call nothing.
    strip->FinishColor(1);
    strip->FinishColor(2);
    clicked.clear();
    EXPECT_FALSE(strip->ClickOnNextColor(2));
    EXPECT_TRUE(clicked.empty());
}

TEST_F(NumbersStrip, TheStripIsCentredOnlyWhenItsButtonsAreWiderThanTheCanvas) {
    // The result is half of what sticks out of the canvas. Six buttons take 206 × 6 + 37 = 1273,
    // which is 193 over 1080, and half of that, 96.5, rounds down to 96. Five take 1067, which
    // fits, so the answer is 0. The last case has a zero width, which must give 0 and not the
    // result of a division by zero.
    struct Case {
        int count;
        float width;
        float x;
    };
    // (206 × count + 37) ÷ width − 1, times half the width, rounded down.
    for (const Case& c : {Case{5, 1080, 0}, Case{6, 1080, 96}, Case{9, 1080, 405}, Case{2, 300, 74}, Case{0, 0, 0}})
        EXPECT_FLOAT_EQ(NumbersScroll::CentredPosition(c.count, c.width), c.x) << c.count << " in " << c.width;
}

TEST_F(NumbersStrip, ABarAnimatedToFullHidesItselfWhileNinetyNinePercentStays) {
    FivePalette p;
    NumbersScroll* strip = Strip();
    strip->Init(*p.data, ByNumbersPaletteColors(5), {});
    // Bars are made hidden, so the entries are selected first; otherwise the check that the 99 %
    // bar still shows could not hold.
    for (int id : {0, 1}) strip->SelectPaletteButton(id);
    ColorProgressManager* full = strip->Progress(0);
    ColorProgressManager* almost = strip->Progress(1);
    full->AnimateProgress(1.0f);
    almost->AnimateProgress(0.99f);
    Frames(40);  // the 0.5 s animation and more
    EXPECT_TRUE(full->isHidden());
    EXPECT_FALSE(almost->isHidden());
    EXPECT_EQ(almost->progressText->text(), "99 %");
    // Deselecting hides a bar that is not full.
    almost->SetDeselected();
    EXPECT_TRUE(almost->isHidden());
}

TEST_F(NumbersStrip, ProgressLabelsRoundDown) {
    // Rounding down keeps "100 %" for an entry that is really full: 0.999 is still "99 %". At the
    // low end 0.0099 is 0.99 percent and reads "0 %".
    struct Case {
        float amount;
        const char* text;
    };
    for (const Case& c :
         {Case{0.999f, "99 %"}, Case{0.0f, "0 %"}, Case{0.5f, "50 %"}, Case{1.0f, "100 %"}, Case{0.0099f, "0 %"}})
        EXPECT_EQ(ProgressManager::FormatPercent(c.amount), c.text) << c.amount;
}

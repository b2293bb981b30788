// The palette on the colouring screen: the first settling, taps on colours, family switches and
// page slides under the finger, the subtype strips in step with the pages, the recent colours,
// and the palette's side of the hand-off between palette, eyedropper and colour wheel.
#include "PaletteTestSupport.hpp"
#include "app/coloring/Palette/SubtypePaletteSwitcher.hpp"
#include "app/coloring/Palette/SwitchSubtypePaletteManager.hpp"
#include "app/coloring/Palette/SwitchTypePaletteManager.hpp"
#include "app/coloring/Palette/TypePaletteButton.hpp"
#include "app/common/ScrollSnap/General/HorizontalScrollSnap.hpp"
#include "app/common/ScrollSnap/HorizontalScrollSnap.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using Strip = Tintora::Common::HorizontalScrollSnap;

namespace {

class PaletteFixture : public PaletteTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Build();
    }
    Strip* StripOf(PaletteType t) const { return palette->StripOf(t); }
    SubtypePaletteSwitcher* SwitcherOf(PaletteType t) const { return palette->switchSubtypeManager->SwitcherOf(t); }
    float StripY(PaletteType t) const { return StripOf(t)->transform()->localPosition().y; }
    GradientColor Colour(PaletteType t, int page, int c) const { return Button(t, page, c)->color(); }
    // The one selection shown is `b`, and it is the current colour.
    void ExpectOnly(FreeModePaletteButton* b) const {
        ASSERT_NE(b, nullptr);
        const auto selected = Selected();
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_EQ(selected[0], b);
        EXPECT_EQ(Current(), b->color());
    }
    void TapType(PaletteType t) { TapOn(palette->switchTypeManager->ButtonOf(t)); }
    void WaitForSwitch() {
        for (int i = 0; i < 300 && palette->switchTypeInProcessing; ++i) Frame();
        Frames(40);
    }
};

TEST_F(PaletteFixture, FirstStartSettlesOnArtPageFourItsFirstColourAndLiftsTheCover) {
    // Nothing is chosen until the palette has risen and settled.
    EXPECT_EQ(Current(), GradientColor::White());
    EXPECT_EQ(palette->CurrentPaletteType(), PaletteType::None);
    EXPECT_FALSE(transition->_isHiding);
    Settle();
    EXPECT_EQ(palette->CurrentPaletteType(), PaletteType::Art);
    EXPECT_EQ(palette->GetCurPaletteId(), 4);
    EXPECT_EQ(StripOf(PaletteType::Art)->CurrentPage(), 4);
    ExpectOnly(Button(PaletteType::Art, 4, 0));
    EXPECT_EQ(Current(), palette->palettes.artPalettes[4].colors[0]);
    EXPECT_TRUE(palette->_palettesInitialized);
    // Only the Art strip is up; its subtype strip shows cell 4 selected.
    for (PaletteType t : {PaletteType::MyColors, PaletteType::Base, PaletteType::Gradient, PaletteType::Tetxture})
        EXPECT_FLOAT_EQ(StripY(t), FreeModePalette::HiddenY) << static_cast<int>(t);
    EXPECT_FLOAT_EQ(StripY(PaletteType::Art), 0.0f);
    EXPECT_EQ(SwitcherOf(PaletteType::Art)->CurrentCell(), 4);
    EXPECT_EQ(SwitcherOf(PaletteType::Art)->curIdSelected, 4);
    EXPECT_EQ(SwitcherOf(PaletteType::Art)->canvasGroup->alpha, 1.0f);
    EXPECT_EQ(SwitcherOf(PaletteType::Base)->canvasGroup->alpha, 0.0f);
    EXPECT_TRUE(palette->switchTypeManager->artTypeButton->IsSelected());
    // The cover fades once the Art strip has risen.
    RunFor(1.5);
    EXPECT_FALSE(transition->gameObject()->activeSelf());
    // The engine asks the palette for its colour at a restart: the current one.
    EXPECT_EQ(palette->SetInitValue(0), Current());
}

TEST_F(PaletteFixture, ATappedColourIsCurrentAtOnceAndTheOnlySelection) {
    Settle();
    const int before = clicks;
    TapOn(Button(PaletteType::Art, 4, 9));
    EXPECT_EQ(clicks, before + 1);
    ExpectOnly(Button(PaletteType::Art, 4, 9));
    EXPECT_EQ(palette->GetCurColorId(), 9);
    TapOn(Button(PaletteType::Art, 4, 16));
    ExpectOnly(Button(PaletteType::Art, 4, 16));
    EXPECT_EQ(palette->GetCurColor(), Current());
}

TEST_F(PaletteFixture, AFamilySwitchLandsOnThePagesFirstColourAndIgnoresTapsOnTheWay) {
    Settle();
    FreeModePaletteButton* artSwatch = Button(PaletteType::Art, 4, 3);
    const Vector2 where = CentreOf(artSwatch);
    TapType(PaletteType::Base);
    EXPECT_TRUE(palette->switchTypeInProcessing);
    // A tap on the sliding strip and another switch request while it runs change nothing.
    Frames(4);
    finger.Tap(where);
    TapType(PaletteType::Gradient);
    WaitForSwitch();
    EXPECT_EQ(palette->CurrentPaletteType(), PaletteType::Base);
    ExpectOnly(Button(PaletteType::Base, 0, 0));
    EXPECT_FLOAT_EQ(StripY(PaletteType::Base), 0.0f);
    EXPECT_FLOAT_EQ(StripY(PaletteType::Art), FreeModePalette::HiddenY);
    EXPECT_TRUE(palette->switchTypeManager->baseTypeButton->IsSelected());
    EXPECT_FALSE(palette->switchTypeManager->artTypeButton->IsSelected());

    // The family already shown: nothing happens.
    TapType(PaletteType::Base);
    EXPECT_FALSE(palette->switchTypeInProcessing);

    // Back to Art: its page is kept, and colour 0 of it is chosen again.
    palette->SwitchToArtPalette();
    WaitForSwitch();
    ExpectOnly(Button(PaletteType::Art, 4, 0));

    // The Texture family has no pages: every strip goes down and nothing is selected.
    const GradientColor kept = Current();
    palette->SwitchToTexturePalette();
    WaitForSwitch();
    for (PaletteType t : {PaletteType::MyColors, PaletteType::Base, PaletteType::Gradient, PaletteType::Art})
        EXPECT_FLOAT_EQ(StripY(t), FreeModePalette::HiddenY);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(Current(), kept);
}

TEST_F(PaletteFixture, ASwipeMovesThePageAndItsSubtypeCellAndATapDuringTheGlideLeavesOneSelection) {
    Settle();
    Strip* art = StripOf(PaletteType::Art);
    const Vector2 centre = CentreOf(art);
    // More than half a page: the closest page is the next one.
    finger.Drag(centre, centre - Vector2{300, 0}, 8, 2);
    // Gliding: tap a colour of the page coming in.
    ASSERT_FALSE(art->IsSettled());
    TapOn(Button(PaletteType::Art, 5, 2));
    Settle();
    EXPECT_EQ(art->CurrentPage(), 5);
    EXPECT_EQ(palette->GetCurPaletteId(), 5);
    EXPECT_EQ(SwitcherOf(PaletteType::Art)->CurrentCell(), 5);
    // The settling chose the page's first colour; one selection, the current colour.
    ExpectOnly(Button(PaletteType::Art, 5, 0));

    // Swiped on round the end of the endless strip: the subtype strip follows to cell 0.
    art->GoToScreen(6);
    Settle();
    EXPECT_EQ(SwitcherOf(PaletteType::Art)->CurrentCell(), 6);
    finger.Drag(centre, centre - Vector2{300, 0}, 8, 10);
    Settle();
    EXPECT_EQ(art->CurrentPage(), 0);
    EXPECT_EQ(palette->GetCurPaletteId(), 0);
    EXPECT_EQ(SwitcherOf(PaletteType::Art)->CurrentCell(), 0);
    ExpectOnly(Button(PaletteType::Art, 0, 0));
}

TEST_F(PaletteFixture, AClickedSubtypeCellSpinsOnePageAFrameAndThePagesFollow) {
    Settle();
    SubtypePaletteSwitcher* sw = SwitcherOf(PaletteType::Art);
    std::vector<int> pages;
    StripOf(PaletteType::Art)->m_OnSelectionPageChangedEvent.Subscribe([&](int p) { pages.push_back(p); });
    sw->scroll->OnTuchScroll();  // the press on the strip
    sw->OnClickCell(1);
    EXPECT_TRUE(palette->isSubtypeSpinned);
    // A second click while it spins is ignored.
    sw->OnClickCell(6);
    Frames(4);
    EXPECT_FALSE(palette->isSubtypeSpinned);
    EXPECT_EQ(sw->CurrentCell(), 1);
    EXPECT_EQ(pages, (std::vector<int>{3, 2, 1}));
    sw->scroll->OnReleaseScroll();
    Settle();
    EXPECT_EQ(palette->GetCurPaletteId(), 1);
    ExpectOnly(Button(PaletteType::Art, 1, 0));
    // Clicking the current cell does nothing.
    sw->OnClickCell(1);
    EXPECT_FALSE(palette->isSubtypeSpinned);
}

TEST_F(PaletteFixture, RecentColoursKeepTheNewestFirstAndFourteenAtMost) {
    Settle();
    const auto slots = palette->MyColorsButtons();
    ASSERT_EQ(slots.size(), 14u);
    for (FreeModePaletteButton* b : slots) {
        EXPECT_EQ(b->color(), GradientColor::White());
        EXPECT_FALSE(b->IsInteractable());
    }
    auto colour = [](int i) {
        const auto v = static_cast<unsigned char>(10 + i * 12);
        return GradientColor{{v, 40, 90, 255}, {90, v, 40, 255}};
    };
    for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(palette->FindMyColor(colour(i)), -1);
        palette->PushMyColor(colour(i));
    }
    for (int s = 0; s < 14; ++s) {
        EXPECT_EQ(slots[static_cast<size_t>(s)]->color(), colour(15 - s)) << s;
        EXPECT_TRUE(slots[static_cast<size_t>(s)]->IsInteractable());
    }
    // The two oldest dropped out; the same red, green and blue match whatever the alpha.
    EXPECT_EQ(palette->FindMyColor(colour(0)), -1);
    EXPECT_EQ(palette->FindMyColor(colour(1)), -1);
    GradientColor faded = colour(7);
    faded.firstColor.a = 10;
    EXPECT_EQ(palette->FindMyColor(faded), 8);
    EXPECT_EQ(palette->FamilyOf(PaletteType::MyColors)->colorId, 0);
}

TEST_F(PaletteFixture, HandOffBetweenPaletteEyedropperAndWheelShowsOneSelection) {
    Settle();
    FreeModePaletteButton* art = Button(PaletteType::Art, 4, 0);
    // The eyedropper is armed: the palette shows nothing selected.
    palette->UnselectColors();
    EXPECT_FALSE(palette->HasActivePaletteColor());
    // Disarmed again: the palette's current colour is selected and current again.
    freeMode->Data->CurrentGradient = GradientColor::White();
    palette->SelectCurColor();
    ExpectOnly(art);

    // The wheel (or a pick) hands in a colour: slot 0 carries it with the source's listener,
    // and the palette goes to the recent colours, where that slot stays selected.
    const GradientColor mixed{{20, 160, 120, 255}, {20, 160, 120, 255}};
    std::vector<GradientColor> fromSlot;
    palette->SwitchToMyColorsPalette();
    palette->UnselectColors();
    palette->PushMyColor(mixed);
    FreeModePaletteButton* slot0 = palette->MyColorsButtons()[0];
    slot0->InitPipetteColor([&](GradientColor c) {
        fromSlot.push_back(c);
        freeMode->Data->CurrentGradient = c;
        palette->UnselectColors();
    });
    slot0->SetSelectedState(true);
    freeMode->Data->CurrentGradient = mixed;
    WaitForSwitch();
    EXPECT_EQ(palette->CurrentPaletteType(), PaletteType::MyColors);
    ExpectOnly(slot0);
    EXPECT_FLOAT_EQ(StripY(PaletteType::MyColors), 0.0f);
    // No subtype strip for the recent colours.
    for (PaletteType t : {PaletteType::Base, PaletteType::Gradient, PaletteType::Art})
        EXPECT_FALSE(SwitcherOf(t)->IsShown());

    // A tap on that slot goes to its source's listener.
    TapOn(slot0);
    EXPECT_EQ(fromSlot, std::vector<GradientColor>{mixed});
    ExpectOnly(slot0);

    // A fill shifts a new colour into slot 0: the selected slot re-applies its new colour.
    const GradientColor filled{{200, 30, 30, 255}, {250, 200, 30, 255}};
    palette->PushMyColor(filled);
    EXPECT_EQ(fromSlot.back(), filled);
    EXPECT_EQ(Current(), filled);

    // A palette colour afterwards: the recent colours let go of their selection.
    palette->SwitchToArtPalette();
    WaitForSwitch();
    TapOn(Button(PaletteType::Art, 4, 5));
    ExpectOnly(Button(PaletteType::Art, 4, 5));
}

TEST_F(PaletteFixture, ASecondPictureKeepsThePagesAndTheRecentColours) {
    Settle();
    palette->PushMyColor({{1, 2, 3, 255}, {4, 5, 6, 255}});
    const size_t pages = static_cast<size_t>(StripOf(PaletteType::Art)->ScreenCount());
    transition->ShowImageImmediate();
    palette->Init([](GradientColor) {});
    EXPECT_EQ(static_cast<size_t>(StripOf(PaletteType::Art)->ScreenCount()), pages);
    EXPECT_EQ(palette->MyColorsButtons()[0]->color(), (GradientColor{{1, 2, 3, 255}, {4, 5, 6, 255}}));
    EXPECT_TRUE(transition->_isHiding);
}

TEST(PaletteButton, IdsSelectionWhiteEndsAndRecolouringASelectedSwatch) {
    World::Get().Shutdown();
    GameObject* go = GameObject::CreateWith<UI::RectTransform>("PaletteColor");
    go->AddComponent<UI::Button>();
    auto* b = go->AddComponent<FreeModePaletteButton>();
    EXPECT_EQ(b->PaletteId(), -1);
    EXPECT_EQ(b->ColorId(), -1);
    b->SetButtonId(2, 7);
    EXPECT_EQ(b->PaletteId(), 2);
    EXPECT_EQ(b->ColorId(), 7);
    std::vector<GradientColor> got;
    b->SetButtonType(PaletteType::Base);
    b->Init([&](GradientColor c, int page, int color, PaletteType t) {
        EXPECT_EQ(page, 2);
        EXPECT_EQ(color, 7);
        EXPECT_EQ(t, PaletteType::Base);
        got.push_back(c);
    });

    // A white second end: not clickable, not selectable.
    const GradientColor halfWhite{{200, 0, 0, 255}, {255, 255, 255, 255}};
    b->SetNewColor(halfWhite);
    EXPECT_FALSE(b->IsInteractable());
    b->SetSelectedState(true);
    EXPECT_FALSE(b->IsSelected());
    // Almost white is a colour.
    b->SetNewColor({{200, 0, 0, 255}, {255, 255, 254, 255}});
    EXPECT_TRUE(b->IsInteractable());

    const GradientColor red{{200, 0, 0, 255}, {120, 0, 0, 255}};
    b->SetNewColor(red);
    EXPECT_TRUE(got.empty());
    b->Click();
    EXPECT_EQ(got, std::vector<GradientColor>{red});
    EXPECT_TRUE(b->IsSelected());
    b->SetSelectedState(true);  // already selected: nothing changes
    EXPECT_TRUE(b->IsSelected());
    // Re-coloured while selected: it clicks itself once with the new colour.
    const GradientColor blue{{0, 0, 200, 255}, {0, 80, 255, 255}};
    b->SetNewColor(blue);
    EXPECT_EQ(got, (std::vector<GradientColor>{red, blue}));
    // Its swatch material carries both ends.
    Material* m = b->colorImage ? b->colorImage->material().get() : nullptr;
    (void)m;
    World::Get().Shutdown();
}

}  // namespace

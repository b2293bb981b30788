// Both paging controls on a canvas of screen pixels, driven by code and by scripted drags of a
// real pointer through the event system, frame by frame on the virtual clock.
#include <algorithm>
#include <string>
#include <vector>

#include "PointerScript.hpp"
#include "UiTestSupport.hpp"
#include "app/common/ScrollSnap/General/HorizontalScrollSnap.hpp"
#include "app/common/ScrollSnap/HorizontalScrollSnap.hpp"
#include "app/common/ScrollSnap/InfiniteScroll.hpp"
#include "engine/core/World.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"

using namespace Engine;
using namespace Engine::UI;
using UiImage = Engine::UI::Image;
using Carousel = Tintora::Common::HorizontalScrollSnap;
using General = ::HorizontalScrollSnap;
using Tintora::Common::ScrollSnapBase;

namespace {

// What the three events reported, in order.
struct Log {
    std::vector<std::string> events;
    // The lambdas keep the address of this Log, so it must not be copied or moved after the call,
    // and the control must raise nothing once it is gone. Page numbers are written into the text
    // so that order and value can be compared in one go.
    void Watch(ScrollSnapBase* s) {
        s->m_OnSelectionChangeStartEvent.Subscribe([this] { events.push_back("start"); });
        s->m_OnSelectionPageChangedEvent.Subscribe([this](int p) { events.push_back("page " + std::to_string(p)); });
        s->m_OnSelectionChangeEndEvent.Subscribe([this](int p) { events.push_back("end " + std::to_string(p)); });
    }
    int Count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }
    // An empty log gives an empty string, so a comparison with an expected event fails cleanly
    // instead of reading past the start of the vector.
    std::string Last() const { return events.empty() ? "" : events.back(); }
};

// Sets up a canvas, an event system and a scripted finger for both paging controls. Make builds a
// control and starts it; a test then drives it by calls or by the finger, lets Settle run the
// frames and reads the page, the row position and the Log.
class ScrollSnapTest : public UiTest::UiFixture {
protected:
    // A page is as wide as its control, so row positions are simple multiples of 100: page 2 is at
    // -200.
    static constexpr float X = 30, Y = 30, W = 100, H = 60;

    void SetUp() override {
        UiFixture::SetUp();
        // Routines, tweens and input are global and would carry a running glide or a held button
        // into the next test, so they are cleared on both sides of each one.
        Routines::Reset();
        Tweens::Reset();
        Input::Reset();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas();
    }
    void TearDown() override {
        UiFixture::TearDown();
        Routines::Reset();
        Tweens::Reset();
        Input::Reset();
    }
    // A control of `pages` pages on the canvas; started by one frame.
    template <class T>
    T* Make(int pages, int starting = 0, bool endless = false) {
        // Every control takes the same place on the canvas, so a test that makes several switches
        // the last one off before the next pointer or glide work.
        UiImage* view = MakeImage("Snap", canvas->transform(), X, Y, W, H, Color(0.2f, 0.2f, 0.2f, 1));
        view->gameObject()->AddComponent<RectMask2D>();
        RectTransform* content = MakeRect("Content", view->transform(), 0, 0, 0, 0);
        // The content is stretched over the view with its pivot on the left edge, so a row
        // position of 0 shows page 0 and moving on makes the position negative.
        content->SetAnchors({0, 0}, {1, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
        // The pages have to be there before the first frame, because the control counts and lays
        // out its children when it starts.
        for (int i = 0; i < pages; ++i) AddPage(content, i);
        auto* sr = view->gameObject()->AddComponent<ScrollRect>();
        sr->content = content;
        sr->vertical = false;
        // The endless part waits for its owner: the tests that ask for it call InitInfiniteScroll
        // themselves once the control has started.
        if (endless) view->gameObject()->AddComponent<Tintora::Common::InfiniteScroll>()->InitByUser = true;
        T* snap = view->gameObject()->template AddComponent<T>();
        // Set between adding the control and the frame that starts it, which is when the starting
        // page is applied.
        snap->StartingScreen = starting;
        Frame();
        return snap;
    }
    GameObject* AddPage(Transform* content, int i) {
        // The 10 x 10 size is only a placeholder that the control replaces with its own. The name
        // matters, since PageRect finds pages by it.
        UiImage* page = MakeImage("Page " + std::to_string(i), content, 0, 0, 10, 10, Color(0.1f * i, 0.5f, 0.5f, 1));
        return page->gameObject();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until the control rests (a guard, not a timing).
    void Settle(ScrollSnapBase* s) {
        // Both conditions are needed, as the control must have settled and its glide must be over.
        // After 600 frames the loop gives up, so a control that never rests fails the checks that
        // follow instead of hanging the run.
        for (int i = 0; i < 600 && (!s->IsSettled() || s->IsGliding()); ++i) Frame();
    }
    // Holds for a row that is not endless. An endless one can rest beyond its last page, so its
    // test gives the position in figures.
    static float PagePosition(ScrollSnapBase*, int page) { return -100.0f * static_cast<float>(page); }
    // A page by its name, wherever it stands among the row's children.
    static RectTransform* PageRect(ScrollSnapBase* s, int page) {
        Transform* t = s->_screensContainer->Find("Page " + std::to_string(page));
        return t ? static_cast<RectTransform*>(t) : nullptr;
    }
    // Each finger step sends one event and then runs one frame, so the number of steps is also the
    // time that passes.
    PointerScript::Finger finger{kHeight, [this] { Frame(); }};
    GameObject* canvas = nullptr;
    // Works out to (80, 60) on the screen. A drag of 60 to the left therefore ends at x 20,
    // outside the control, whose left edge is at 30.
    Vector2 centre{X + W / 2, Y + H / 2};
};

// Starting on page 2 shifts the row to -200 and leaves the pages at 0, 100 and 200 within it; each
// takes the control's full size.
TEST_F(ScrollSnapTest, PagesAreLaidOutOneControlWidthApartFromTheStartingScreen) {
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which ? "general" : "carousel");
        ScrollSnapBase* s = which ? static_cast<ScrollSnapBase*>(Make<General>(3, 2)) : Make<Carousel>(3, 2);
        EXPECT_EQ(s->ScreenCount(), 3);
        EXPECT_EQ(s->CurrentPage(), 2);
        EXPECT_FLOAT_EQ(s->RowPosition(), PagePosition(s, 2));
        RectTransform* row = s->_screensContainer.get();
        for (int i = 0; i < 3; ++i) {
            auto* page = static_cast<RectTransform*>(row->GetChild(i));
            EXPECT_FLOAT_EQ(page->anchoredPosition().x, 100.0f * i);
            EXPECT_EQ(page->sizeDelta(), (Vector2{W, H}));
        }
        s->gameObject()->SetActive(false);
    }
}

TEST_F(ScrollSnapTest, GoToScreenGlidesThereWithOneStartOnePageChangeAndOneEnd) {
    Carousel* s = Make<Carousel>(3);
    Log log;
    log.Watch(s);
    // Pages run from 0 to 2, so -1 and 3 lie just outside at either end. Both are ignored without
    // an event or a glide.
    s->GoToScreen(-1);
    s->GoToScreen(3);
    Frames(3);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(s->CurrentPage(), 0);

    s->GoToScreen(2);
    // The target counts as the current page at once, while the row has yet to travel there.
    EXPECT_EQ(s->CurrentPage(), 2);
    EXPECT_TRUE(s->IsGliding());
    Settle(s);
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "page 2", "end 2"}));
    EXPECT_FLOAT_EQ(s->RowPosition(), PagePosition(s, 2));
}

// Going on from the last page returns to page 0 on the carousel and stays put on the general
// control. Going back from page 0 stays on both, so the wrap works in one direction only.
TEST_F(ScrollSnapTest, NextOnTheLastPageWrapsOnlyOnTheCarouselAndPreviousOnPageZeroStays) {
    struct Case {
        const char* name;
        bool carousel;
        int from;
        bool next;
        int expected;
    } cases[] = {
        {"carousel next on last", true, 2, true, 0},       {"general next on last", false, 2, true, 2},
        {"carousel next in the middle", true, 1, true, 2}, {"carousel previous on first", true, 0, false, 0},
        {"general previous on first", false, 0, false, 0}, {"general previous in the middle", false, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollSnapBase* s =
            c.carousel ? static_cast<ScrollSnapBase*>(Make<Carousel>(3, c.from)) : Make<General>(3, c.from);
        if (c.next)
            s->NextScreen();
        else
            s->PreviousScreen();
        Settle(s);
        EXPECT_EQ(s->CurrentPage(), c.expected);
        EXPECT_FLOAT_EQ(s->RowPosition(), PagePosition(s, c.expected));
        s->gameObject()->SetActive(false);
    }
}

// A third of a page is about 33 px, so 60 turns the page and 25 does not. The finger rests for 20
// frames before it lets go, which leaves the distance to decide and not the speed.
TEST_F(ScrollSnapTest, ADragPastAThirdOfAPageSettlesOnTheNextPageAShortOneSpringsBack) {
    General* s = Make<General>(3);
    Log log;
    log.Watch(s);
    finger.Drag(centre, centre - Vector2{60, 0});
    Settle(s);
    EXPECT_EQ(s->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(s->RowPosition(), PagePosition(s, 1));
    EXPECT_EQ(log.Count("start"), 1);
    // The page may be reported more than once on the way, so only its presence is checked; start
    // and end are the events that frame the change.
    EXPECT_GE(log.Count("page 1"), 1);
    EXPECT_EQ(log.Last(), "end 1");

    log.events.clear();
    finger.Drag(centre, centre - Vector2{25, 0});
    Settle(s);
    EXPECT_EQ(s->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(s->RowPosition(), PagePosition(s, 1));
    // A drag that springs back still reports a start, and an end with the page it came back to.
    EXPECT_EQ(log.Count("start"), 1);
    EXPECT_EQ(log.Last(), "end 1");

    // Pulled past the first page: it comes back to page 0 and stays inside the row.
    log.events.clear();
    finger.Drag(centre, centre + Vector2{90, 0});
    Settle(s);
    EXPECT_EQ(s->CurrentPage(), 0);
    EXPECT_FLOAT_EQ(s->RowPosition(), PagePosition(s, 0));
    EXPECT_EQ(log.Last(), "end 0");
}

TEST_F(ScrollSnapTest, AFastSwipeStepsOnePageEvenWhenShort) {
    Carousel* s = Make<Carousel>(4);
    s->UseFastSwipe = true;
    s->FastSwipeThreshold = 15;
    // 20 px is below a third of a page but above the threshold of 15. Four quick steps without a
    // rest at the end make it a swipe, so the page turns all the same.
    finger.Drag(centre, centre - Vector2{20, 0}, 4, 0);
    Settle(s);
    EXPECT_EQ(s->CurrentPage(), 1);
    finger.Drag(centre, centre + Vector2{20, 0}, 4, 0);
    Settle(s);
    EXPECT_EQ(s->CurrentPage(), 0);
}

TEST_F(ScrollSnapTest, PressAndReleaseReachTheTouchActions) {
    Carousel* s = Make<Carousel>(3);
    std::vector<std::string> seen;
    s->OnTuchScroll = [&] { seen.push_back("touch"); };
    s->OnReleaseScroll = [&] { seen.push_back("release"); };
    // The press is reported in its own frame, before any movement, so neither action depends on a
    // drag having begun.
    finger.Down(centre);
    EXPECT_EQ(seen, (std::vector<std::string>{"touch"}));
    finger.Up(centre);
    EXPECT_EQ(seen, (std::vector<std::string>{"touch", "release"}));
}

TEST_F(ScrollSnapTest, PagesAddedAndRemovedAfterStartKeepTheRowOnAPage) {
    Carousel* s = Make<Carousel>(3, 1);
    // The page is made under the canvas and not in the row; AddChild is what brings it in and
    // places it at 3 x 100 = 300.
    GameObject* extra = AddPage(canvas->transform(), 9);
    s->AddChild(extra);
    EXPECT_EQ(s->ScreenCount(), 4);
    EXPECT_EQ(s->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(s->RowPosition(), PagePosition(s, 1));
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(extra->transform())->anchoredPosition().x, 300.0f);

    // Moves to the page about to be removed, so that the control has to find another one to stand
    // on.
    s->GoToScreen(3);
    Settle(s);
    GameObject* removed = s->RemoveChild(3);
    EXPECT_EQ(removed, extra);
    EXPECT_EQ(s->ScreenCount(), 3);
    // Page 3 no longer exists, so the current page falls back to the new last one and the row
    // follows to -200.
    EXPECT_EQ(s->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(s->RowPosition(), PagePosition(s, 2));
}

TEST_F(ScrollSnapTest, AutomaticAdvanceCyclesAndSkipsAStepWhileDragged) {
    Carousel* s = Make<Carousel>(3);
    s->SetTimeBetweenPagesSwiping(1.0f);
    s->StartAutoScrollingPages();
    // A 1 second interval is about 60 frames; the two extra ones leave room for the start.
    Frames(62);
    EXPECT_EQ(s->CurrentPage(), 1);
    Frames(60);
    EXPECT_EQ(s->CurrentPage(), 2);
    // Wrapped: the row glides back to page 0, passing page 1 on its way.
    std::vector<int> passed;
    // Runs for a whole interval and then on until the glide back has ended, so the last page
    // recorded is where the row came to rest.
    for (int i = 0; i < 60 || s->IsGliding(); ++i) {
        Frame();
        // Only changes are recorded, so the list holds the order of the pages and not the time
        // spent on each.
        if (passed.empty() || passed.back() != s->CurrentPage()) passed.push_back(s->CurrentPage());
    }
    EXPECT_NE(std::find(passed.begin(), passed.end(), 1), passed.end());
    EXPECT_EQ(passed.back(), 0);
    Settle(s);
    EXPECT_EQ(s->CurrentPage(), 0);

    // Held in the middle of a drag across the next step: that step is skipped.
    finger.Down(centre);
    // Five moves of 2 px add up to 10 px, enough to count as a drag but far too little to turn the
    // page on release.
    for (int i = 1; i <= 5; ++i) finger.Move(centre - Vector2{2.0f * i, 0});
    ASSERT_TRUE(s->IsDragging());
    // 70 frames are longer than one interval, so an automatic step must fall due while the finger
    // holds the row.
    for (int i = 0; i < 70; ++i) finger.Move(centre - Vector2{10, 0});
    EXPECT_EQ(s->CurrentPage(), 0);
    finger.Up(centre - Vector2{10, 0});
    EXPECT_EQ(s->CurrentPage(), 0);
    // And it goes on within the next interval.
    int waited = 0;
    // The limit of 62 frames keeps a control that has stopped advancing from looping for ever; the
    // check below then fails.
    while (s->CurrentPage() == 0 && waited < 62) {
        Frame();
        ++waited;
    }
    EXPECT_EQ(s->CurrentPage(), 1);
}

TEST_F(ScrollSnapTest, AnEndlessRowGoesOnFromTheLastPageToPageZeroAndShowsIt) {
    Carousel* s = Make<Carousel>(4, 3, true);
    s->InitInfiniteScroll();
    // Without the endless mode NextScreen would run back to page 0 over the whole row, and the
    // positions below would mean nothing.
    ASSERT_TRUE(s->_isInfinate);
    Log log;
    log.Watch(s);
    s->NextScreen();
    Settle(s);
    EXPECT_EQ(s->CurrentPage(), 0);
    // Forward: the row went on to the left instead of running back over every page.
    EXPECT_FLOAT_EQ(s->RowPosition(), -400.0f);
    EXPECT_EQ(log.Last(), "end 0");
    // Page 0 was moved round to the end and fills the control.
    Rect page0;
    ASSERT_TRUE(PageRect(s, 0)->GetScreenRect(page0));
    // Page 0 now stands at 400 in the row, so on the screen it is at 30 + 400 - 400 = 30, the
    // control's left edge.
    EXPECT_NEAR(page0.x, X, 0.5f);

    // A drag to the right from there comes back to page 3.
    finger.Drag(centre, centre + Vector2{60, 0});
    Settle(s);
    EXPECT_EQ(s->CurrentPage(), 3);
    Rect page3;
    ASSERT_TRUE(PageRect(s, 3)->GetScreenRect(page3));
    EXPECT_NEAR(page3.x, X, 0.5f);
}

TEST_F(ScrollSnapTest, AnEndlessRowKeepsItsChildrenInTheOrderTheyStandIn) {
    Carousel* s = Make<Carousel>(4, 0, true);
    s->InitInfiniteScroll();
    ASSERT_TRUE(s->_isInfinate);
    RectTransform* row = s->_screensContainer.get();
    auto order = [row] {
        std::vector<std::string> names;
        for (int i = 0; i < row->childCount(); ++i) names.push_back(row->GetChild(i)->gameObject()->name());
        return names;
    };
    auto leftToRight = [row] {
        for (int i = 1; i < row->childCount(); ++i) {
            // The comparison is strict, so two pages on the same spot count as out of order too.
            const float a = row->GetChild(i - 1)->position().x, b = row->GetChild(i)->position().x;
            if (!(a < b)) return false;
        }
        return true;
    };
    // Back from page 0: the last page comes round to the front and becomes the first child.
    s->PreviousScreen();
    Settle(s);
    EXPECT_EQ(s->CurrentPage(), 3);
    EXPECT_EQ(order().front(), "Page 3");
    EXPECT_TRUE(leftToRight());
    // On twice past the start: pages that fall off the front go to the end, last among the children.
    for (int i = 0; i < 5; ++i) {
        // Settling after every step lets each page be moved round before the next one. The five
        // steps from page 3 visit 0, 1, 2, 3 and 0.
        s->NextScreen();
        Settle(s);
    }
    EXPECT_EQ(s->CurrentPage(), 0);
    EXPECT_TRUE(leftToRight());
    Rect shown;
    ASSERT_TRUE(PageRect(s, 0)->GetScreenRect(shown));
    EXPECT_NEAR(shown.x, X, 0.5f);
    // A relayout (the control switched off and on) keeps every page where it was and in order.
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(s->CurrentPage(), 0);
    EXPECT_EQ(order(), (std::vector<std::string>{"Page 0", "Page 1", "Page 2", "Page 3"}));
    ASSERT_TRUE(PageRect(s, 0)->GetScreenRect(shown));
    EXPECT_NEAR(shown.x, X, 0.5f);
}

TEST_F(ScrollSnapTest, AGlideByCodePassesThroughThePagesInBetweenAndShowsThem) {
    // Both controls share this behaviour. The glide is started by a call and not by a finger, so
    // the target is known from the beginning.
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which ? "general" : "carousel");
        ScrollSnapBase* s = which ? static_cast<ScrollSnapBase*>(Make<General>(7)) : Make<Carousel>(7);
        // One page either side of the current one is kept active.
        s->MaskArea = static_cast<RectTransform*>(s->transform());
        s->MaskBuffer = 0.4f;
        // The mask settings are changed after the control has started; switching it off and on
        // makes it take them up before the glide.
        s->gameObject()->SetActive(false);
        s->gameObject()->SetActive(true);
        Frame();
        Log log;
        log.Watch(s);
        s->GoToScreen(5);
        // Right after the call the target is the current page. During the glide the value follows
        // the row instead, which is how the list below comes to start with 1.
        EXPECT_EQ(s->CurrentPage(), 5);
        std::vector<int> passed;
        for (int i = 0; i < 600 && s->IsGliding(); ++i) {
            Frame();
            if (passed.empty() || passed.back() != s->CurrentPage()) passed.push_back(s->CurrentPage());
            // Whatever the row shows under the control is there to see.
            const int under = s->GetPageforPosition(s->RowPosition());
            EXPECT_TRUE(PageRect(s, under)->gameObject()->activeSelf()) << "page " << under;
        }
        EXPECT_EQ(passed, (std::vector<int>{1, 2, 3, 4, 5}));
        // The listeners heard of the target once, and of the rest at the end.
        EXPECT_EQ(log.events, (std::vector<std::string>{"start", "page 5", "end 5"}));
        // Page 0 is five pages from the resting place and so outside the active range; it must
        // have been switched off again after the glide left it.
        EXPECT_FALSE(PageRect(s, 0)->gameObject()->activeSelf());
        EXPECT_TRUE(PageRect(s, 5)->gameObject()->activeSelf());
        s->gameObject()->SetActive(false);
    }
}

}  // namespace

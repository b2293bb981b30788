// The event system and the controls, driven by real SDL events through engine/input, frame by
// frame on the virtual clock.
#include <SDL.h>

#include <functional>

#include "UiTestSupport.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/TouchInputController.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Counts what reaches an object.
class Recorder : public Component, public IPointerDownHandler, public IPointerClickHandler {
    ENGINE_COMPONENT(Recorder)
public:
    Recorder() = default;
    // IEventHandler is a virtual base, so the most derived class has to initialise it itself and
    // names it first. The counters are not passed on: a copy starts again at 0 through their
    // default initialisers.
    Recorder(const Recorder& o) : IEventHandler(o), Component(o), IPointerDownHandler(o), IPointerClickHandler(o) {}
    int downs = 0, clicks = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// Input is queued by Mouse and takes effect in the next Frame, so a test reads results only after
// a Frame. Tap and Drag bundle that rhythm; tests that look at a state between press and release
// call Mouse and Frame themselves.
class EventsTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Input is global state, so it is reset on both sides of a test: a button left down by one
        // test must not reach the next.
        Input::Reset();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override {
        UiFixture::TearDown();
        Input::Reset();
    }
    // Events in screen pixels (origin bottom left), taken in by the next frame.
    static void Mouse(Uint32 type, Vector2 p) {
        // SDL counts y from the top, hence kHeight - y: a point at y 20 is sent as kHeight - 20.
        // Fractions are cut off, so positions reach the input as whole pixels.
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(p.x), y = kHeight - static_cast<int>(p.y);
        // The members of SDL_Event share one union, so only the one that belongs to the type may
        // be filled. The left button mask in a motion event marks it as a move with the button
        // held.
        if (type == SDL_MOUSEMOTION) {
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        Input::Feed(e);
    }
    // Press and release go into separate frames, so the controls get a frame in the pressed state
    // before the release arrives. A tap therefore advances the clock by two frames.
    void Tap(Vector2 p) {
        Mouse(SDL_MOUSEBUTTONDOWN, p);
        Frame();
        Mouse(SDL_MOUSEBUTTONUP, p);
        Frame();
    }
    // Press, move in `steps` frames to `to`, release there.
    void Drag(Vector2 from, Vector2 to, int steps = 6) {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            // The last step has i == steps and lands on the target itself, so the release adds no
            // further movement. From y 60 to 100 in 6 steps the pointer is sent at 66, 73, 80, 86,
            // 93 and 100. A single step makes the whole move in one frame.
            Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        Mouse(SDL_MOUSEBUTTONUP, to);
        Frame();
    }
    // Keeps the order of RaycastAll, topmost object first; an empty list means that nothing was
    // hit.
    static std::vector<std::string> HitNames(Vector2 p) {
        std::vector<std::string> out;
        for (auto& h : EventSystem::RaycastAll(p)) out.push_back(h.gameObject->name());
        return out;
    }
    // A scroll view filling `area`, its content `contentSize` large, anchored at its top left.
    ScrollRect* MakeScroll(const std::string& name, Transform* parent, Rect area, Vector2 contentSize, bool horizontal,
                           bool vertical) {
        // The view carries an image so that presses beside the content's own graphics still hit
        // something that belongs to the scroll view. The mask cuts both drawing and hits to the
        // view's area.
        Engine::UI::Image* view = MakeImage(name, parent, area.x, area.y, area.width, area.height, Color::gray());
        view->gameObject()->AddComponent<RectMask2D>();
        RectTransform* content = MakeRect(name + "Content", view->transform(), 0, 0, contentSize.x, contentSize.y);
        // With anchor and pivot at the top left, the content's anchored y is the distance scrolled
        // down from the top. A 400 high content in a 120 high view runs from 0 at the start to 280
        // at the end. Horizontally the sign is the other way: scrolling to the right makes x
        // negative.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        auto* sr = view->gameObject()->AddComponent<ScrollRect>();
        sr->content = content;
        sr->horizontal = horizontal;
        sr->vertical = vertical;
        return sr;
    }
};

TEST_F(EventsTest, RaycastWalksCanvasesTopDownHonouringTargetsMasksAndGroups) {
    GameObject* a = MakeCanvas("A", 0);
    MakeImage("Back", a->transform(), 0, 0, 160, 120, Color::blue());
    Engine::UI::Image* front = MakeImage("Front", a->transform(), 20, 20, 60, 60, Color::red());
    GameObject* b = MakeCanvas("B", 5);
    MakeImage("Top", b->transform(), 40, 40, 20, 20, Color::green());
    // A nested canvas drawing above B although it lies inside A.
    RectTransform* nested = MakeRect("Nested", front->transform(), 0, 0, 30, 30);
    Canvas* nc = nested->gameObject()->AddComponent<Canvas>();
    // Without the override the nested canvas would not be sorted by its own order. With it the
    // three canvases stack as A 0, B 5, Nested 10, and hits come back from the highest down.
    nc->overrideSorting = true;
    nc->sortingOrder = 10;
    MakeImage("NestedImage", nested, 0, 0, 30, 30, Color::white());
    // A masked child sticking out of its mask.
    Engine::UI::Image* clip = MakeImage("Clip", a->transform(), 100, 0, 20, 20, Color::white());
    clip->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Outside", clip->transform(), 0, 30, 20, 20, Color::white());
    Frame();

    // Nested starts at Front's corner and covers 20..50, Top covers 40..60 and Front 20..80, so
    // all of them and Back contain (45, 45). At (70, 70) only Front and Back are left.
    EXPECT_EQ(HitNames({45, 45}), (std::vector<std::string>{"NestedImage", "Top", "Front", "Back"}));
    EXPECT_EQ(HitNames({70, 70}), (std::vector<std::string>{"Front", "Back"}));
    // Outside covers x 100..120 and y 30..50, but its mask Clip ends at y 20. The point is inside
    // the child's rect and still misses it.
    EXPECT_EQ(HitNames({105, 35}), (std::vector<std::string>{"Back"})) << "clipped away by the mask";
    EXPECT_EQ(HitNames({105, 5}), (std::vector<std::string>{"Clip", "Back"}));

    // Switching off a graphic's own raycastTarget removes just that graphic: NestedImage, a
    // descendant of Front, is still hit. The group on B takes out everything under B. No Frame
    // runs in between, so raycasts read these flags directly.
    front->raycastTarget = false;
    b->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(HitNames({45, 45}), (std::vector<std::string>{"NestedImage", "Back"}));
    // A group that blocks nothing lets the whole subtree through, nested canvases included.
    a->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_TRUE(HitNames({45, 45}).empty());
    EXPECT_FALSE(Input::IsPointerOverUi({45, 45}));
    // The same question asked through the input layer, which has to agree with the raycast: no hit
    // means the pointer is not over the UI.
    a->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    EXPECT_TRUE(Input::IsPointerOverUi({45, 45}));
}

TEST_F(EventsTest, ClickGoesToEveryHandlerOfTheHitObjectElseUpToTheFirstAncestorWithOne) {
    GameObject* c = MakeCanvas();
    Engine::UI::Image* img = MakeImage("ButtonImage", c->transform(), 10, 10, 60, 40, Color::white());
    Button* button = img->gameObject()->AddComponent<Button>();
    button->targetGraphic = img;
    // A second click handler on the button's object, and one on the canvas above it, tell apart
    // two rules: all handlers of one object hear the event, but those of its ancestors do not once
    // it has been handled.
    Recorder* alsoThere = img->gameObject()->AddComponent<Recorder>();
    Recorder* parent = c->AddComponent<Recorder>();
    MakeImage("Label", img->transform(), 5, 5, 20, 20, Color::black());
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    // The picture's touch controller hears no click over a UI control, one beside it.
    auto* touch = GameObject::Create("Touch")->AddComponent<TouchInputController>();
    int pictureClicks = 0;
    touch->onInputClick.Subscribe([&](Vector2, bool, bool) { ++pictureClicks; });
    Frame();

    // The image covers (10, 10) to (70, 50) and the label (15, 15) to (35, 35), so the label is
    // the topmost hit and the event has to climb one level to find a handler.
    Tap({20, 20});  // on the label, a child without handlers
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pictureClicks, 0);
    EXPECT_EQ(alsoThere->clicks, 1);
    EXPECT_EQ(parent->clicks, 0) << "the handled event does not bubble further";

    Tap({100, 100});  // on the canvas, no graphic: nothing is hit
    // The canvas object has a handler but no graphic at this point, so the raycast finds nothing
    // and there is no object to start climbing from. The count of 0 also covers the first tap,
    // whose press was handled by the button's object.
    EXPECT_EQ(parent->downs, 0);
    EXPECT_EQ(pictureClicks, 1);

    // Pressed on it, released elsewhere: no click.
    Mouse(SDL_MOUSEBUTTONDOWN, {20, 20});
    Frame();
    // Read between press and release, while the press is still held.
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    Mouse(SDL_MOUSEBUTTONUP, {120, 100});
    Frame();
    EXPECT_EQ(clicks, 1);

    // Not interactable through a canvas group: no click, disabled tint.
    c->AddComponent<CanvasGroup>()->interactable = false;
    // The two frames of the tap also give the button time to notice the new group and tint its
    // target graphic.
    Tap({20, 20});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img->color(), button->colors.disabledColor);
}

// The tint follows the groups above a control on a screen where nothing else moves: a flag
// written straight into a group, a group switched off or removed, the control moved out.
TEST_F(EventsTest, TheTintFollowsTheGroupsAboveAStillControl) {
    GameObject* c = MakeCanvas();
    Engine::UI::Image* panel = MakeImage("Panel", c->transform(), 0, 0, 160, 120, Color::white());
    Engine::UI::Image* img = MakeImage("ButtonImage", panel->transform(), 10, 10, 60, 40, Color::white());
    Button* button = img->gameObject()->AddComponent<Button>();
    button->targetGraphic = img;
    auto* outer = c->AddComponent<CanvasGroup>();
    auto* inner = panel->gameObject()->AddComponent<CanvasGroup>();
    // Lets the tint settle first, so that later colours come from the steps and not from the
    // start-up.
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(img->color(), button->colors.normalColor);

    struct Step {
        const char* what;
        std::function<void()> change;
        bool interactable;
    };
    // The steps build on each other and their order matters: each starts from the state the one
    // before left behind. After the outer group is back on, for example, only the inner one can
    // block the control. Removing the inner group has to stay last, since the earlier steps use
    // the pointer to it.
    const Step steps[] = {
        {"outer group off", [&] { outer->interactable = false; }, false},
        {"inner group ignores it", [&] { inner->ignoreParentGroups = true; }, true},
        {"inner group listens again", [&] { inner->ignoreParentGroups = false; }, false},
        {"outer group on", [&] { outer->interactable = true; }, true},
        {"inner group off", [&] { inner->interactable = false; }, false},
        {"inner group disabled", [&] { inner->SetEnabled(false); }, true},
        {"inner group enabled", [&] { inner->SetEnabled(true); }, false},
        {"control moved out of it", [&] { img->transform()->SetParent(c->transform(), false); }, true},
        {"control moved back", [&] { img->transform()->SetParent(panel->transform(), false); }, false},
        {"inner group removed", [&] { Destroy(inner); }, true},
    };
    for (const Step& step : steps) {
        step.change();
        for (int i = 0; i < 2; ++i) Frame();
        // The answer of IsInteractable and the colour are checked apart, because the tint is
        // applied to the image in a frame while the flag can be asked for at any time.
        EXPECT_EQ(button->IsInteractable(), step.interactable) << step.what;
        EXPECT_EQ(img->color(), step.interactable ? button->colors.normalColor : button->colors.disabledColor)
            << step.what;
        // And it stays so while nothing changes.
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(img->color(), step.interactable ? button->colors.normalColor : button->colors.disabledColor)
            << step.what;
    }
}

TEST_F(EventsTest, DraggingTheParentScrollViewCancelsTheClickButASmallWobbleDoesNot) {
    GameObject* c = MakeCanvas();
    ScrollRect* sr = MakeScroll("Scroll", c->transform(), {0, 0, 160, 120}, {160, 400}, false, true);
    // Without this the content would glide on after the release, and the exact offsets below would
    // not hold.
    sr->inertia = false;
    Engine::UI::Image* cell = MakeImage("Cell", sr->content.get(), 10, 300, 100, 80, Color::white());
    Button* button = cell->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    Frame();

    // The content's lower edge is at y -280, so the cell covers y 20..100 and the press at y 60
    // lands on the button. The release at y 100 is over the cell too, as it moved up with the
    // content. The click is missing because of the drag, not because the pointer left the button.
    Drag({50, 60}, {50, 100});
    EXPECT_EQ(clicks, 0);
    // The content follows by the full 40 pixels; the drag threshold is not taken off the distance.
    EXPECT_NEAR(sr->content->anchoredPosition().y, 40.0f, 0.01f);
    EXPECT_NE(button->currentState(), Selectable::State::Pressed) << "the press was let go";

    // Under the threshold (10 px on a 540 px short side: 2.2 px here) it stays a click.
    Drag({50, 100}, {51, 101}, 1);
    // The move of (1, 1) is about 1.4 px long, below the threshold, so the button gets its click
    // and the content keeps its 40.
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(sr->content->anchoredPosition().y, 40.0f, 0.01f);
}

TEST_F(EventsTest, NestedScrollViewsHandADragToTheOneScrollingAlongIt) {
    GameObject* c = MakeCanvas();
    ScrollRect* pages = MakeScroll("Pages", c->transform(), {0, 0, 160, 120}, {480, 120}, true, false);
    ScrollRect* grid = MakeScroll("Grid", pages->content.get(), {0, 0, 160, 120}, {160, 600}, false, true);
    grid->transform()->SetParent(pages->content.get(), false);
    auto* gridRt = static_cast<RectTransform*>(grid->transform());
    // The grid is pinned to the top left of the page strip, so it travels with the strip when the
    // pages move sideways.
    gridRt->SetAnchors({0, 1}, {0, 1});
    gridRt->SetPivot({0, 1});
    gridRt->SetAnchoredPosition({0, 0});
    pages->inertia = grid->inertia = false;
    MakeImage("Cell", grid->content.get(), 0, 500, 160, 100, Color::white())->gameObject()->AddComponent<Button>();
    Frame();

    // The pointer goes 2 to the right and 60 up. The grid is the inner view and takes the drag
    // along its own axis; the 2 pixels sideways must not leak into the pages, which is why their x
    // is compared exactly.
    Drag({80, 30}, {82, 90});  // mostly vertical
    EXPECT_NEAR(grid->content->anchoredPosition().y, 60.0f, 0.01f);
    EXPECT_EQ(pages->content->anchoredPosition().x, 0.0f);

    // Now 80 to the left and 4 up. The press starts inside the grid, which scrolls only
    // vertically, so the drag has to pass on to the pages. Their x of -80 lies within the range of
    // 0 to -320 (480 wide content in a 160 wide view), and the grid keeps its 60.
    Drag({120, 60}, {40, 64});  // mostly horizontal
    EXPECT_NEAR(pages->content->anchoredPosition().x, -80.0f, 0.01f);
    EXPECT_NEAR(grid->content->anchoredPosition().y, 60.0f, 0.01f);
}

TEST_F(EventsTest, InertiaAndElasticReturnComeToRest) {
    GameObject* c = MakeCanvas();
    ScrollRect* sr = MakeScroll("Scroll", c->transform(), {0, 0, 160, 120}, {160, 2000}, false, true);
    Frame();
    sr->SetVelocity({0, 600});
    int frames = 0;
    float last = sr->content->anchoredPosition().y;
    bool monotonic = true;
    // The velocity has to reach exactly zero, not just become small, or the loop runs to its cap
    // of 2000 and the check on the frame count fails. The clock runs at 60 frames a second, so 600
    // frames are 10 seconds.
    while (sr->velocity() != Vector2{} && frames < 2000) {
        Frame();
        const float y = sr->content->anchoredPosition().y;
        // The fling must not turn back or overshoot. It may stand still for a frame, hence >= and
        // not >.
        monotonic = monotonic && y >= last;
        last = y;
        ++frames;
    }
    EXPECT_LT(frames, 600);
    EXPECT_TRUE(monotonic);
    // The distance of an exponential slow-down: v0 / -ln(rate).
    EXPECT_NEAR(last, 600.0f / -std::log(sr->decelerationRate), 30.0f);

    // Pulled past the start and let go: back at the edge exactly, still.
    sr->content->SetAnchoredPosition({0, -50});
    for (frames = 0;
         frames < 300 && (std::fabs(sr->content->anchoredPosition().y) > 1e-3f || sr->velocity() != Vector2{});
         ++frames)
        Frame();
    // The return has to be done within 2 seconds. The loop's own cap of 300 lets a return that
    // does not settle fail here instead of hanging.
    EXPECT_LT(frames, 120);
    EXPECT_NEAR(sr->content->anchoredPosition().y, 0.0f, 1e-3f);
    const float rest = sr->content->anchoredPosition().y;
    Frame();
    EXPECT_EQ(sr->content->anchoredPosition().y, rest) << "at rest it stays put";
    // The normalized y counts from the bottom: 1 is the top of the content and 0 its end.
    EXPECT_EQ(sr->normalizedPosition().y, 1.0f);

    // Clamped: a fling stops at the far end.
    sr->movementType = ScrollRect::MovementType::Clamped;
    // At 50000 px a second the first frame alone would carry the content some 833 px, so the 1880
    // px of travel (2000 high content less the 120 high view) are used up within a few frames. The
    // velocity must drop to zero at the edge, or the loop would use all 600 frames.
    sr->SetVelocity({0, 50000});
    for (frames = 0; frames < 600 && sr->velocity() != Vector2{}; ++frames) Frame();
    EXPECT_NEAR(sr->content->anchoredPosition().y, 1880.0f, 0.01f);
    EXPECT_NEAR(sr->normalizedPosition().y, 0.0f, 1e-4f);
    // Half of the travel: 0.5 * 1880 = 940.
    sr->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(sr->content->anchoredPosition().y, 940.0f, 0.01f);
}

TEST_F(EventsTest, ScrollViewSwitchedOffMidDragLetsGoAndTheWheelScrolls) {
    GameObject* c = MakeCanvas();
    ScrollRect* sr = MakeScroll("Scroll", c->transform(), {0, 0, 160, 120}, {160, 400}, false, true);
    std::vector<Vector2> changes;
    sr->onValueChanged.Subscribe([&](Vector2 v) { changes.push_back(v); });
    Frame();
    // Drops what the first layout reported, so that only changes from the press on are counted.
    changes.clear();
    Mouse(SDL_MOUSEBUTTONDOWN, {50, 20});
    Frame();
    Mouse(SDL_MOUSEMOTION, {50, 40});
    Frame();
    // The pointer moved 20 px, well over the threshold, so a drag is running when the view is
    // switched off.
    EXPECT_TRUE(sr->isDragging());
    sr->SetEnabled(false);
    // The position is kept from the moment of switching off, since the next move of 40 px must not
    // reach the content any more.
    const float at = sr->content->anchoredPosition().y;
    Mouse(SDL_MOUSEMOTION, {50, 80});
    Frame();
    EXPECT_EQ(sr->content->anchoredPosition().y, at);
    // The release comes while the view is disabled, so the view cannot rely on hearing it. Once
    // enabled again it must neither go on with the old drag nor start to glide with a leftover
    // velocity.
    Mouse(SDL_MOUSEBUTTONUP, {50, 80});
    Frame();
    sr->SetEnabled(true);
    Frame();
    EXPECT_FALSE(sr->isDragging());
    EXPECT_EQ(sr->velocity(), Vector2{});
    EXPECT_FALSE(changes.empty());

    // 100 is inside the range of 0 to 280, so a wheel step can move the content without meeting an
    // edge.
    sr->content->SetAnchoredPosition({0, 100});
    // A wheel event has no position filled in here; the pointer is still where the last mouse
    // event left it, at (50, 80) over the view. The step is set both as a whole and as a precise
    // number, so the two agree. A positive y turns the wheel up, which takes the offset back
    // towards the top.
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 1;
    w.wheel.preciseY = 1.0f;
    w.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Input::Feed(w);
    Frame();
    EXPECT_NEAR(sr->content->anchoredPosition().y, 100.0f - sr->scrollSensitivity, 0.5f);
}

TEST_F(EventsTest, ScrollbarAndScrollViewFollowEachOther) {
    GameObject* c = MakeCanvas();
    ScrollRect* sr = MakeScroll("Scroll", c->transform(), {0, 0, 140, 120}, {140, 480}, false, true);
    Engine::UI::Image* bar = MakeImage("Bar", c->transform(), 140, 0, 20, 120, Color::gray());
    RectTransform* handle = MakeImage("Handle", bar->transform(), 0, 0, 0, 0, Color::white())->rectTransform();
    auto* sb = bar->gameObject()->AddComponent<Scrollbar>();
    sb->handleRect = handle;
    // With this direction value 1 is at the upper end, matching the normalized position of the
    // scroll view, which is also 1 at the top.
    sb->SetDirection(Scrollbar::Direction::BottomToTop);
    sr->SetVerticalScrollbar(sb);
    Frame();
    // The handle's share is view over content: 120 / 480 = 0.25.
    EXPECT_FLOAT_EQ(sb->size(), 0.25f);
    EXPECT_FLOAT_EQ(sb->value(), 1.0f);  // at the top

    // From bar to content the change is immediate, with no Frame before the check. The travel is
    // 480 - 120 = 360, so value 0 gives 360. In the other direction a Frame is needed, in which
    // the bar picks up the content's new position: 180 / 360 = 0.5.
    sb->SetValue(0.0f);  // to the bottom
    EXPECT_NEAR(sr->content->anchoredPosition().y, 360.0f, 0.01f);
    sr->content->SetAnchoredPosition({0, 180});
    Frame();
    EXPECT_NEAR(sb->value(), 0.5f, 1e-4f);
    // Dragging the handle (a quarter of the bar long) by 45 px moves half the travel.
    Drag({150, 45}, {150, 90});
    // The handle is 30 px long on a 120 px bar, which leaves 90 px to travel. At 0.5 it covers y
    // 45..75, so the press grabs its lower end, and 45 / 90 adds the missing 0.5.
    EXPECT_NEAR(sb->value(), 1.0f, 1e-4f);
    EXPECT_NEAR(sr->content->anchoredPosition().y, 0.0f, 0.01f);
}

TEST_F(EventsTest, SliderNotifiesOnlyOnAChangeAndFollowsThePointer) {
    GameObject* c = MakeCanvas();
    Engine::UI::Image* bg = MakeImage("Slider", c->transform(), 20, 50, 100, 20, Color::gray());
    RectTransform* fillArea = MakeRect("FillArea", bg->transform(), 0, 0, 100, 20);
    RectTransform* fill = MakeRect("Fill", fillArea, 0, 0, 0, 0);
    auto* s = bg->gameObject()->AddComponent<Slider>();
    s->fillRect = fill;
    s->SetMaxValue(10.0f);
    std::vector<float> seen;
    s->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    Frame();

    // The first call reports 4, and the second changes nothing. The silent set to 6 is not
    // reported, but it does count as the current value, so the following SetValue(6) is no change
    // either. 99 is clamped before it is compared and reported, so listeners see 10.
    s->SetValue(4.0f);
    s->SetValue(4.0f);
    s->SetValueWithoutNotify(6.0f);
    s->SetValue(6.0f);
    s->SetValue(99.0f);  // clamped to 10
    EXPECT_EQ(seen, (std::vector<float>{4.0f, 10.0f}));
    // The fill is stretched through its anchor: value 10 of 10 gives 1.
    EXPECT_EQ(fill->anchorMax().x, 1.0f);

    s->SetWholeNumbers(true);
    // Leaves out reports from before the pointer is used.
    seen.clear();
    Mouse(SDL_MOUSEBUTTONDOWN, {43, 60});  // 23 % along
    Frame();
    Mouse(SDL_MOUSEMOTION, {91, 60});  // 71 %
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, {91, 60});
    Frame();
    // The bar starts at x 20 and is 100 wide, so the pointer gives 2.3 and 7.1 on the scale of 10,
    // rounded to 2 and 7. The press alone already sets the value, and the release adds no report.
    // The fill shows the rounded value, 0.7, and not the pointer's 0.71.
    EXPECT_EQ(seen, (std::vector<float>{2.0f, 7.0f}));
    EXPECT_NEAR(fill->anchorMax().x, 0.7f, 1e-5f);
}

TEST_F(EventsTest, ToggleGroupKeepsExactlyOneOn) {
    GameObject* c = MakeCanvas();
    auto* group = c->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        Engine::UI::Image* img =
            MakeImage("T" + std::to_string(i), c->transform(), 10.0f + 50.0f * i, 10, 40, 40, Color::white());
        Engine::UI::Image* check = MakeImage("Check", img->transform(), 10, 10, 20, 20, Color::black());
        // The check mark lies on the toggle but takes no hits, so a tap goes to the toggle's own
        // image.
        check->raycastTarget = false;
        Toggle* tg = img->gameObject()->AddComponent<Toggle>();
        tg->graphic = check;
        // The state is set before the toggle joins the group and before anyone listens, so the
        // group starts with the first one on and the counters start at 0.
        tg->SetIsOnWithoutNotify(i == 0);
        tg->SetGroup(group);
        // The index is captured by value because the loop variable is gone by the time the
        // callback runs; the counters belong to the test and are shared by reference.
        tg->onValueChanged.Subscribe([&changes, i](bool) { ++changes[static_cast<size_t>(i)]; });
        t.push_back(tg);
    }
    Frame();

    // The toggles start at x 10, 60 and 110 and are 40 wide, so x 75 is on the second. The one the
    // group switches off reports its change as well, hence a count of 1 for both.
    Tap({75, 30});  // the second
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_FALSE(t[2]->isOn());
    EXPECT_EQ(changes, (std::vector<int>{1, 1, 0}));
    EXPECT_FALSE(t[0]->graphic->enabled());
    EXPECT_TRUE(t[1]->graphic->enabled());

    Tap({75, 30});  // the one on cannot be clicked off
    EXPECT_TRUE(t[1]->isOn());
    group->allowSwitchOff = true;
    Tap({75, 30});
    // Once the group allows it, the same tap leaves no toggle on.
    EXPECT_FALSE(group->AnyTogglesOn());
    t[2]->SetIsOnWithoutNotify(true);
    // The second toggle counts 2, once for going on and once for going off; the tap the group
    // refused in between reported nothing. The silent change of the third is not counted, yet the
    // group knows it as active.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{t[2]}));
}

TEST_F(EventsTest, InputFieldTypesDeletesSelectsAndUsesTheClipboard) {
    RenderTest::Gl();  // clipboard and text input need SDL's video
    GameObject* c = MakeCanvas();
    Engine::UI::Image* box = MakeImage("Field", c->transform(), 10, 10, 140, 30, Color::white());
    RectTransform* textRt = MakeRect("Text", box->transform(), 0, 0, 140, 30);
    Text* text = textRt->gameObject()->AddComponent<Text>();
    // Neither text may take hits, so that a tap on the field reaches the image that carries the
    // InputField.
    text->raycastTarget = false;
    RectTransform* phRt = MakeRect("Placeholder", box->transform(), 0, 0, 140, 30);
    Text* ph = phRt->gameObject()->AddComponent<Text>();
    ph->raycastTarget = false;
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = text;
    field->placeholder = ph;
    field->characterLimit = 8;
    std::vector<std::string> ends;
    int changes = 0;
    field->onValueChanged.Subscribe([&](const std::string&) { ++changes; });
    field->onEndEdit.Subscribe([&](const std::string& s) { ends.push_back(s); });
    Frame();
    // The placeholder shows as long as the field is empty and hides with the first text.
    EXPECT_TRUE(ph->enabled());

    auto type = [](const char* s) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds a fixed array, so the copy is cut to its size and ended with a zero.
        SDL_strlcpy(e.text.text, s, sizeof(e.text.text));
        InputField::FeedTextEvent(e);
    };
    auto key = [](SDL_Keycode k, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        InputField::FeedTextEvent(e);
    };
    type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");

    Tap({50, 20});
    ASSERT_TRUE(field->isFocused());
    // Five characters but six bytes, so that the steps below show whether the field moves and
    // deletes by character.
    type("héllo");
    EXPECT_EQ(field->text(), "héllo");
    EXPECT_EQ(text->text(), "héllo");
    EXPECT_FALSE(ph->enabled());
    key(SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "héll");
    key(SDLK_HOME);
    key(SDLK_RIGHT);
    key(SDLK_RIGHT, KMOD_LSHIFT);  // selects "é" (two bytes)
    EXPECT_EQ(field->SelectedText(), "é");
    key(SDLK_c, KMOD_LCTRL);
    // Deleting with a selection removes the selection and not the character after it. The copied
    // text stays in the clipboard for the paste at the end of the line.
    key(SDLK_DELETE);
    EXPECT_EQ(field->text(), "hll");
    key(SDLK_END);
    key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(field->text(), "hllé");
    key(SDLK_a, KMOD_LCTRL);
    key(SDLK_x, KMOD_LCTRL);
    EXPECT_EQ(field->text(), "");
    key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(field->text(), "hllé");
    // The field holds 4 characters in 5 bytes. Four more fit under the limit and the rest of the
    // input is dropped; a limit counted in bytes would have left room for only three.
    type("123456789");  // the limit is 8 characters
    EXPECT_EQ(field->text(), "hllé1234");
    // One report for each edit that altered the text: typing, backspace, delete, paste, cut,
    // paste, typing. Moving, selecting and copying add none.
    EXPECT_EQ(changes, 7);

    Tap({100, 100});  // elsewhere: the edit ends
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"hllé1234"}));
    type("x");
    EXPECT_EQ(field->text(), "hllé1234");
}

// Every road into and out of an edit, as a screen that renames something listens to it: each
// start is one select with the keyboard visible, each end one end-edit, one deselect and one
// keyboard status that says how it ended; while the user types, nothing says "not visible".
TEST_F(EventsTest, InputFieldReportsSelectDeselectAndTheKeyboardStatusOfEachEdit) {
    RenderTest::Gl();
    GameObject* c = MakeCanvas();
    Engine::UI::Image* box = MakeImage("Field", c->transform(), 10, 10, 140, 30, Color::white());
    RectTransform* textRt = MakeRect("Text", box->transform(), 0, 0, 140, 30);
    Text* text = textRt->gameObject()->AddComponent<Text>();
    text->raycastTarget = false;
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = text;
    Engine::UI::Image* other = MakeImage("Other", c->transform(), 10, 60, 140, 30, Color::white());
    auto* second = other->gameObject()->AddComponent<InputField>();
    // All callbacks write to one log, so the order among them is checked together with their
    // number and text.
    std::vector<std::string> log;
    field->onSelect.Subscribe([&](const std::string& s) { log.push_back("select " + s); });
    field->onDeselect.Subscribe([&](const std::string& s) { log.push_back("deselect " + s); });
    field->onEndEdit.Subscribe([&](const std::string& s) { log.push_back("end " + s); });
    field->onTouchScreenKeyboardStatusChanged.Subscribe(
        [&](KeyboardStatus k) { log.push_back(std::string("keyboard ") + KeyboardStatusName(k)); });
    Frame();

    auto type = [](const char* s) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, s, sizeof(e.text.text));
        InputField::FeedTextEvent(e);
    };
    auto key = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        InputField::FeedTextEvent(e);
    };
    using Log = std::vector<std::string>;
    // Each case has its own way to end the edit and the log expected from it. The order is the
    // same throughout: end-edit first, then deselect, then the keyboard status. Only Return counts
    // as done and Escape as cancelled; all other ways report a lost focus.
    const struct {
        const char* how;
        std::function<void()> end;
        Log expected;
    } cases[] = {
        {"return", [&] { key(SDLK_RETURN); }, {"end a", "deselect a", "keyboard Done"}},
        {"escape", [&] { key(SDLK_ESCAPE); }, {"end a", "deselect a", "keyboard Canceled"}},
        {"a tap elsewhere",
         [&] {
             // Above both fields, which end at y 40 and y 90, so the tap hits no control.
             Tap({100, 120});
         },
         {"end a", "deselect a", "keyboard LostFocus"}},
        {"another field",
         [&] {
             // Inside the second field, which covers y 60..90: the focus moves straight from one
             // field to the other.
             Tap({50, 75});
         },
         {"end a", "deselect a", "keyboard LostFocus"}},
        {"code", [&] { field->DeactivateInputField(); }, {"end a", "deselect a", "keyboard LostFocus"}},
        {"disabling", [&] { field->SetEnabled(false); }, {"end a", "deselect a", "keyboard LostFocus"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.how);
        // Every case starts from the same state whatever the one before did: field enabled, text
        // empty, nothing in the log. The text is set without a report, and the log is cleared only
        // after the Frame, so that late reports are dropped as well.
        field->SetEnabled(true);
        field->SetTextWithoutNotify("");
        Frame();
        log.clear();
        Tap({50, 25});
        ASSERT_TRUE(field->isFocused());
        // The field is empty when it is selected, so nothing follows the word select.
        EXPECT_EQ(log, (Log{"select ", "keyboard Visible"}));
        log.clear();
        type("a");
        // A frame passes between typing and the check, to catch a status that would be reported on
        // update and not on input.
        Frame();
        EXPECT_EQ(field->touchScreenKeyboardStatus(), KeyboardStatus::Visible);
        EXPECT_TRUE(log.empty()) << "typing reports no status";
        tc.end();
        // Checked right after the end, without a further Frame: all three reports must be out by
        // then.
        EXPECT_FALSE(field->isFocused());
        EXPECT_EQ(log, tc.expected);
        log.clear();
        // Another frame and a tap on empty ground would bring out an end that is reported a second
        // time.
        Frame();
        Tap({100, 120});
        EXPECT_TRUE(log.empty()) << "an edit ends once";
        // Keeps the second field from carrying its focus into the next case.
        second->DeactivateInputField();
    }
}

TEST_F(EventsTest, DropdownOpensOverEverythingPicksAndClosesOnAnOutsideTap) {
    GameObject* c = MakeCanvas("Canvas", 0);
    Engine::UI::Image* box = MakeImage("Dropdown", c->transform(), 10, 80, 100, 30, Color::white());
    auto* dd = box->gameObject()->AddComponent<Dropdown>();
    // Three items of 20 units make a list 60 high, and the items are named by index, so Blue is
    // Item 2.
    dd->options = {"Red", "Green", "Blue"};
    dd->itemHeight = 20;
    std::vector<int> seen;
    dd->onValueChanged.Subscribe([&](int v) { seen.push_back(v); });
    // Another canvas above the dropdown's: the open list still comes first.
    GameObject* above = MakeCanvas("Above", 50);
    MakeImage("Cover", above->transform(), 0, 0, 160, 45, Color::red());
    Frame();

    Tap({50, 95});
    ASSERT_TRUE(dd->isExpanded());
    // Items hang below the box: Red 60..80, Green 40..60, Blue 20..40.
    EXPECT_EQ(HitNames({50, 30}).front(), "Item 2");
    Engine::Image shot = Draw();
    EXPECT_TRUE(RenderTest::Near(Px(shot, 50, 30), RenderTest::Rgb{255, 255, 255}))
        << "the white list is drawn over the red cover";

    // Picking an item sets the value, reports it once and closes the list in one go.
    Tap({50, 30});
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_FALSE(dd->isExpanded());
    Frame();

    Tap({50, 95});
    ASSERT_TRUE(dd->isExpanded());
    // The list is as wide as the box, x 10..110, so x 150 is outside. The list closes with the
    // value kept and no report.
    Tap({150, 110});  // outside the list
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(seen, (std::vector<int>{2}));
}

}  // namespace

namespace {

TEST_F(EventsTest, DropdownOpensAboveWhenTheCanvasHasNoRoomBelow) {
    GameObject* c = MakeCanvas("Canvas", 0);
    // y 10..40: a 60-unit list fits only above (40..100).
    Engine::UI::Image* box = MakeImage("Dropdown", c->transform(), 10, 10, 100, 30, Color::white());
    auto* dd = box->gameObject()->AddComponent<Dropdown>();
    dd->options = {"Red", "Green", "Blue"};
    dd->itemHeight = 20;
    Frame();

    // Only 10 units are free below the box, too few for the 60 of the list.
    Tap({50, 25});
    ASSERT_TRUE(dd->isExpanded());
    // Above the box the items still read from the top down: Item 0 at y 80..100, Item 2 at 40..60,
    // next to the box.
    EXPECT_EQ(HitNames({50, 90}).front(), "Item 0");
    EXPECT_EQ(HitNames({50, 50}).front(), "Item 2");
    const Engine::Image shot = Draw();
    // Sampled near the right edge, at x 105, to stay clear of the labels. The chosen item is
    // tinted grey while the others are white; value 0 is chosen at the start. The two black
    // samples at y 105 and y 5 show that the list ends at y 100 and that nothing hangs below the
    // box.
    EXPECT_TRUE(RenderTest::Near(Px(shot, 105, 70), RenderTest::Rgb{255, 255, 255}));
    EXPECT_TRUE(RenderTest::Near(Px(shot, 105, 97), RenderTest::Rgb{217, 217, 217})) << "the chosen item, on top";
    EXPECT_TRUE(RenderTest::Near(Px(shot, 50, 105), RenderTest::Rgb{0, 0, 0}));
    EXPECT_TRUE(RenderTest::Near(Px(shot, 50, 5), RenderTest::Rgb{0, 0, 0}));
    Tap({50, 50});
    EXPECT_EQ(dd->value(), 2);
}

}  // namespace

namespace {

struct Pixels {
    // With no match minX stays huge and maxX at -1, so the extents mean something only if count is
    // above 0. Both ends are inclusive: a single column has minX == maxX.
    int count = 0, minX = 1 << 30, maxX = -1;
};

// Pixels of a screen region (origin bottom left) that pass `pick`.
template <class Pick>
Pixels Find(const Engine::Image& shot, int x0, int y0, int x1, int y1, Pick pick) {
    // The upper bounds x1 and y1 are left out, so x to x + 1 scans one column. Image rows run from
    // the top, hence height - 1 - y: y 0 is the last row. The region has to lie inside the image,
    // as nothing is clipped here.
    Pixels p;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pick(RenderTest::At(shot, x, shot.height - 1 - y))) {
                ++p.count;
                p.minX = std::min(p.minX, x);
                p.maxX = std::max(p.maxX, x);
            }
    return p;
}

TEST_F(EventsTest, InputFieldDrawsABlinkingCaretAndASelectionBehindTheText) {
    RenderTest::Gl();
    ASSERT_TRUE(Font::Default());
    GameObject* c = MakeCanvas();
    Engine::UI::Image* box = MakeImage("Field", c->transform(), 10, 10, 140, 30, Color::white());
    RectTransform* textRt = MakeRect("Text", box->transform(), 0, 0, 140, 30);
    Text* text = textRt->gameObject()->AddComponent<Text>();
    text->raycastTarget = false;
    text->SetFontSize(20);
    text->SetColor(Color::red());
    text->SetAlignment(TextAnchor::MiddleLeft);
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = text;
    field->caretColor = Color::black();
    field->selectionColor = Color(0, 0, 1, 1);
    field->SetText("abc");
    // Text, caret and selection get pure red, black and blue on a white box, so each can be told
    // by its channels. The margins let in slightly blended pixels, while half-covered edges of
    // letters match none of the three.
    const auto isCaret = [](RenderTest::Rgb p) { return p.r < 40 && p.g < 40 && p.b < 40; };
    const auto isSelection = [](RenderTest::Rgb p) { return p.b > 200 && p.r < 40 && p.g < 40; };
    const auto isText = [](RenderTest::Rgb p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    const auto inField = [&](const Engine::Image& s, auto pick) { return Find(s, 10, 10, 150, 40, pick); };

    Engine::Image shot = Draw();
    EXPECT_EQ(inField(shot, isCaret).count, 0) << "no caret before focus";
    EXPECT_EQ(inField(shot, isSelection).count, 0);

    // Focus selects everything: a highlight as wide as the text, with the text still on top.
    field->ActivateInputField();
    shot = Draw();
    // The expected positions come from the font's own measurement and not from fixed numbers, so
    // the test does not depend on the glyph widths of the default font.
    const float abc = static_cast<float>(Font::Default()->Measure(20, "abc"));
    const Pixels sel = inField(shot, isSelection);
    EXPECT_GT(sel.count, 50);
    // The text is aligned left in a box that starts at x 10, so the highlight begins there and
    // ends after the width of abc.
    EXPECT_NEAR(sel.minX, 10, 1);
    EXPECT_NEAR(sel.maxX, 10 + abc, 2);
    EXPECT_GT(Find(shot, 10, 10, 10 + static_cast<int>(abc), 40, isText).count, 10) << "text drawn over the highlight";
    EXPECT_EQ(inField(shot, isCaret).count, 0) << "a selection shows no caret";

    // A caret at a position: measured from the text's left edge, blinking every half second.
    field->SetCaretPosition(1);
    shot = Draw();
    EXPECT_EQ(inField(shot, isSelection).count, 0);
    const float a = static_cast<float>(Font::Default()->Measure(20, "a"));
    Pixels caret = inField(shot, isCaret);
    EXPECT_GT(caret.count, 10);
    // The middle of the matched columns is compared, which holds for a line one pixel wide as well
    // as for a wider one. Position 1 lies after the a, so the caret belongs at 10 plus its width.
    EXPECT_NEAR(0.5f * static_cast<float>(caret.minX + caret.maxX), 10 + a, 1.5f);
    EXPECT_LE(caret.maxX - caret.minX, 3) << "a thin line";

    // At 60 frames a second, 36 frames are past the first half second, where the caret goes off,
    // and 30 more are past the full second, where it comes back. Both counts stay about 0.1 s away
    // from the switch, so a frame more or less does no harm.
    for (int i = 0; i < 36; ++i) Frame();  // 0.6 s: off
    EXPECT_EQ(inField(Draw(), isCaret).count, 0);
    for (int i = 0; i < 30; ++i) Frame();  // 1.1 s: on again
    EXPECT_GT(inField(Draw(), isCaret).count, 10);

    field->SetCaretPosition(3);
    caret = inField(Draw(), isCaret);
    EXPECT_NEAR(0.5f * static_cast<float>(caret.minX + caret.maxX), 10 + abc, 1.5f);

    field->DeactivateInputField();
    shot = Draw();
    EXPECT_EQ(inField(shot, isCaret).count, 0) << "hidden once the edit ends";
    EXPECT_EQ(inField(shot, isSelection).count, 0);
}

TEST_F(EventsTest, InputFieldPlacesTheCaretAndSelectionOfARightToLeftTextFromTheRight) {
    RenderTest::Gl();
    auto arabic = Font::ForLanguage("ar");
    // The test needs a font with Arabic letters and stops here without one.
    ASSERT_TRUE(arabic);
    GameObject* c = MakeCanvas();
    Engine::UI::Image* box = MakeImage("Field", c->transform(), 10, 10, 140, 40, Color::white());
    RectTransform* textRt = MakeRect("Text", box->transform(), 0, 0, 140, 40);
    Text* text = textRt->gameObject()->AddComponent<Text>();
    text->raycastTarget = false;
    text->SetFont(arabic);
    text->SetFontSize(20);
    text->SetColor(Color::red());
    text->SetAlignment(TextAnchor::MiddleLeft);  // a right-to-left text starts on the right
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = text;
    field->caretColor = Color::black();
    field->selectionColor = Color(0, 0, 1, 1);
    // Caret positions are byte offsets. Each Arabic letter here takes two bytes, so the first word
    // is 10 bytes long, the second starts at 11 after the space, and the end is at 17.
    const std::string first = "مرحبا", value = first + " بكم";
    field->SetText(value);
    const auto isCaret = [](RenderTest::Rgb p) { return p.r < 40 && p.g < 40 && p.b < 40; };
    const auto isSelection = [](RenderTest::Rgb p) { return p.b > 200 && p.r < 40 && p.g < 40; };
    const auto isText = [](RenderTest::Rgb p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    // Takes its own checks along, so every use also proves that a caret is drawn and that it is
    // thin.
    const auto caretX = [&](const Engine::Image& s) {
        const Pixels p = Find(s, 10, 10, 150, 50, isCaret);
        EXPECT_GT(p.count, 10);
        EXPECT_LE(p.maxX - p.minX, 3) << "a thin line";
        return 0.5f * static_cast<float>(p.minX + p.maxX);
    };

    // The ink of the text, and the widest empty gap inside it: the space between the words.
    const Engine::Image plain = Draw();
    const Pixels ink = Find(plain, 10, 10, 150, 50, isText);
    ASSERT_GT(ink.count, 40);
    EXPECT_GT(ink.maxX, 140) << "the text reads from the right edge";
    // A gap runs from gapStart to just before gapEnd, the next column with ink. If columns 60 to
    // 66 are empty, run is 60 and the gap closes at x 67 with a width of 7. The scan starts and
    // ends on columns with ink, so no gap stays open. The widest one is taken because letters that
    // do not join leave narrower gaps inside a word.
    int gapStart = -1, gapEnd = -1;
    for (int x = ink.minX, run = -1; x <= ink.maxX; ++x) {
        const bool empty = Find(plain, x, 10, x + 1, 50, isText).count == 0;
        if (empty && run < 0) run = x;
        if (!empty && run >= 0) {
            if (x - run > gapEnd - gapStart) gapStart = run, gapEnd = x;
            run = -1;
        }
    }
    ASSERT_GT(gapEnd - gapStart, 2);

    field->ActivateInputField();
    struct Case {
        size_t position;
        float lo, hi;  // where the caret's centre may be, screen pixels
    };
    // CaretAt counts from the left edge of the text, and Draw gives screen pixels; the two differ
    // by this offset.
    const float fx = 10.0f;  // the field's left edge on the screen
    const Case cases[] = {
        {0, static_cast<float>(ink.maxX) - 2.0f, static_cast<float>(ink.maxX) + 3.0f},               // start: right
        {first.size() + 1, static_cast<float>(gapStart) - 2.0f, static_cast<float>(gapEnd) + 2.0f},  // second word
        {value.size(), static_cast<float>(ink.minX) - 3.0f, static_cast<float>(ink.minX) + 2.0f},    // end: left
    };
    for (const Case& k : cases) {
        // Setting a position also drops the selection that came with the focus; otherwise no caret
        // would be drawn.
        field->SetCaretPosition(k.position);
        const float x = caretX(Draw());
        EXPECT_GE(x, k.lo) << "caret at byte " << k.position;
        EXPECT_LE(x, k.hi) << "caret at byte " << k.position;
        // The drawn caret and the position the text reports must agree, so the loop below can use
        // CaretAt alone without drawing each step.
        EXPECT_NEAR(x, fx + text->CaretAt(k.position).x, 1.5f) << "caret at byte " << k.position;
    }
    // Every step through the text moves the caret to the left.
    float last = 1e9f;
    for (size_t i = 0; i <= value.size(); ++i) {
        // Skips the second byte of a letter, which is no valid caret position: in UTF-8 such bytes
        // have 10 as their top bits. The end of the text has no byte to look at but is a position
        // too, so it is tested for first.
        if (i < value.size() && (static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) continue;
        const float x = text->CaretAt(i).x;
        EXPECT_LT(x, last) << "byte " << i;
        last = x;
    }

    // The left arrow reads on, the right arrow back.
    auto key = [](SDL_Keycode k, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        InputField::FeedTextEvent(e);
    };
    field->SetCaretPosition(0);
    key(SDLK_LEFT);
    // One press steps over a whole letter, two bytes, and not a single byte.
    EXPECT_EQ(field->caretPosition(), std::string("م").size());
    key(SDLK_RIGHT);
    EXPECT_EQ(field->caretPosition(), 0u);

    // Selecting the first word highlights the right-hand word, with the text on top.
    field->SetCaretPosition(0);
    // Five presses for five letters: the selection grows by 10 bytes, exactly the first word.
    for (size_t i = 0; i < 5; ++i) key(SDLK_LEFT, KMOD_LSHIFT);
    EXPECT_EQ(field->SelectedText(), first);
    const Engine::Image shot = Draw();
    const Pixels sel = Find(shot, 10, 10, 150, 50, isSelection);
    EXPECT_GT(sel.count, 50);
    // The highlight starts at the right end of the ink and stops somewhere in the gap between the
    // words, so the second word on the left stays outside it.
    EXPECT_NEAR(sel.maxX, ink.maxX, 3);
    EXPECT_GE(sel.minX, gapStart - 2);
    EXPECT_LE(sel.minX, gapEnd + 2);
    // Starts at gapEnd, so only the ink of the selected word is counted.
    EXPECT_GT(Find(shot, gapEnd, 10, 150, 50, isText).count, 10) << "text drawn over the highlight";
}

}  // namespace

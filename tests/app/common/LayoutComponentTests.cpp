// The safe-area, tablet and layout components on a notched phone and a tablet-shaped screen.
#include <gtest/gtest.h>

#include "CommonTestSupport.hpp"
#include "app/common/BalancedText.hpp"
#include "app/common/BottomSafeArea.hpp"
#include "app/common/DeviceCanvasScaler.hpp"
#include "app/common/GridSwitch.hpp"
#include "app/common/HiddingScreen.hpp"
#include "app/common/HorizontalAlign.hpp"
#include "app/common/RectOffsetUtility.hpp"
#include "app/common/SafeAreaDetection.hpp"
#include "app/common/SideMover.hpp"
#include "app/common/SimpleNotchMover.hpp"
#include "app/common/SimpleNotchOffset.hpp"
#include "app/common/TabletUtils.hpp"
#include "app/common/TabletUtilsWithAdFix.hpp"
#include "app/common/TabletWideMover.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/SafeArea.hpp"
#include "engine/ui/Text.hpp"

using namespace Tintora;
using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::RectTransform;

namespace {

// Runs the safe-area, tablet and layout components on a real canvas and compares the panel's edges
// with hand-worked canvas units. A test picks a screen, wires a component through Build, which
// also runs the frame that starts it, and then reads the result from the shared panel pointer.
// Screen size, insets and the safe-area event are static state, so the fixture saves the size,
// begins with the notched phone and puts things back at the end. The config member is new for each
// test and is handed to components by address. A test that wants another screen has to set it
// before Build, because many components act on the first frame.
class LayoutTest : public CommonTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        savedWidth = Engine::Screen::width();
        savedHeight = Engine::Screen::height();
        UseNotchedPhone();
    }
    void TearDown() override {
        // The base fixture is torn down first, while the test's screen and insets still stand, and
        // only then are the globals reset. Poll comes after the old size is back, so the safe area
        // is taken from that size and not from the test's.
        Fixture::TearDown();
        Engine::UI::SafeArea::Reset();
        Engine::Screen::SetSize(savedWidth, savedHeight);
        Engine::UI::SafeArea::Poll();
        Engine::Prefs::DeleteAll();
    }

    // 540 x 1170 pixels, an 80 px notch and a 40 px home bar. The canvas matches the 1080 wide
    // reference: scale 0.5, so a pixel is two canvas units and the canvas is 2340 high.
    static void UseNotchedPhone() {
        Engine::Screen::SetSize(540, 1170);
        // The second value is the top inset and the fourth the bottom one, in pixels. With the
        // origin at the bottom left they leave a safe rect from y 40 with a height of 1170 - 80 -
        // 40 = 1050.
        Engine::UI::SafeArea::SetInsets(0, 80, 0, 40);
    }
    // 1080 x 1440 (ratio 0.75) with no insets: scale 1.
    static void UseTablet() {
        Engine::Screen::SetSize(1080, 1440);
        Engine::UI::SafeArea::SetInsets(0, 0, 0, 0);
    }

    // Fills in the four canvas members. Build calls it when no canvas exists yet; a test that
    // needs the scaler before any panel calls it directly.
    void MakeCanvas() {
        canvasObject = MakeUiObject("Canvas");
        canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
        scaler = canvasObject->AddComponent<Engine::UI::CanvasScaler>();
        scaler->referenceResolution = {1080.0f, 1920.0f};
        canvasRect = static_cast<RectTransform*>(canvasObject->transform());
    }
    // A 400 x 200 panel in the middle of the canvas; made inside an awake batch so that the
    // caller wires its components before they wake, then one frame starts them.
    template <class T, class Wire>
    T* Build(Wire wire, Vector2 pivot = {0.5f, 0.5f}) {
        // AddComponent would otherwise wake the component before wire has filled its fields.
        // Everything up to EndAwakeBatch therefore sees a complete but sleeping hierarchy, and a
        // wire function can read the panel's untouched rect.
        Engine::World::Get().BeginAwakeBatch();
        // A second Build in the same test reuses the canvas and adds another panel beside the
        // earlier ones. Those stay alive unless the test destroys them, while the panel member
        // always points to the newest.
        if (!canvasObject) MakeCanvas();
        GameObject* go = MakeUiObject("Panel", canvasRect);
        panel = static_cast<RectTransform*>(go->transform());
        // With the default centred pivot this puts the edges at -200 and 200 across and at -100
        // and 100 up, the starting values behind the expected offsets below.
        panel->SetSizeDelta({400.0f, 200.0f});
        panel->SetPivot(pivot);
        panel->SetAnchoredPosition({0.0f, 0.0f});
        T* c = go->AddComponent<T>();
        wire(*c);
        Engine::World::Get().EndAwakeBatch();
        Frame();
        return c;
    }

    int savedWidth = 0, savedHeight = 0;
    GameObject* canvasObject = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    Engine::UI::CanvasScaler* scaler = nullptr;
    RectTransform* canvasRect = nullptr;
    RectTransform* panel = nullptr;
    Configs::GameConfig config;
};

// The component compares the current safe area with the one it stored when it was added. At the
// first difference it raises the static event and removes itself, so a later change goes unheard.
TEST_F(LayoutTest, SafeAreaDetectionReportsOnlyTheFirstChangeAndGoesAway) {
    int heard = 0;
    // The event is static and outlives the test, and the lambda refers to the local counter, so
    // the subscription has to be dropped before the function returns.
    const auto id = Menu::SafeAreaDetection::OnSafeAreaChanged.Subscribe([&] { ++heard; });
    GameObject* go = MakeUiObject("SafeAreaDetection");
    auto* detection = go->AddComponent<Menu::SafeAreaDetection>();
    EXPECT_EQ(detection->_safeArea, Engine::Rect(0, 40, 540, 1050));
    // A weak handle taken while the component lives; it reads as null once the component is
    // destroyed, where the raw pointer would dangle.
    Engine::Ref<Menu::SafeAreaDetection> alive(detection);
    // Several frames without a change must raise nothing, which shows that merely starting up does
    // not count as a change.
    RunFor(0.1);
    EXPECT_EQ(heard, 0);

    Engine::UI::SafeArea::SetInsets(0, 100, 0, 40);
    Frame();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(alive.get(), nullptr);
    // This differs from both earlier insets, so a component that was still polling would raise the
    // event a second time.
    Engine::UI::SafeArea::SetInsets(0, 120, 0, 0);
    RunFor(0.1);
    EXPECT_EQ(heard, 1);
    Menu::SafeAreaDetection::OnSafeAreaChanged.Unsubscribe(id);
}

TEST_F(LayoutTest, NotchMoverLowersByTheTopInsetOnlyOnce) {
    auto* mover = Build<Menu::SimpleNotchMover>([this](Menu::SimpleNotchMover& m) { m.canvas = canvas; });
    // 80 px at scale 0.5, in the first frame, before the canvas pass placed the canvas.
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -160.0f);
    EXPECT_TRUE(mover->_alreadyMoved);
    // The notch is still there, so without the _alreadyMoved flag this would lower the panel by
    // another 160 units, to -320.
    Menu::SafeAreaDetection::OnSafeAreaChanged.Raise();
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -160.0f);
}

TEST_F(LayoutTest, NotchMoverWithoutANotchStaysButCountsAsMoved) {
    Engine::UI::SafeArea::SetInsets(0, 0, 0, 0);
    // An inset of zero moves the panel by nothing but still uses up the single move.
    auto* mover = Build<Menu::SimpleNotchMover>([this](Menu::SimpleNotchMover& m) { m.canvas = canvas; });
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);
    EXPECT_TRUE(mover->_alreadyMoved);
    // The notch reported later finds it already moved.
    Engine::UI::SafeArea::SetInsets(0, 80, 0, 0);
    Menu::SafeAreaDetection::OnSafeAreaChanged.Raise();
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);
}

TEST_F(LayoutTest, NotchMoverHearsTheSafeAreaEventOnlyWhileEnabled) {
    auto* mover = Build<Menu::SimpleNotchMover>([this](Menu::SimpleNotchMover& m) { m.canvas = canvas; });
    // Clearing the flag by hand lets the mover act again, so that only its enabled state decides
    // whether the event has an effect.
    mover->_alreadyMoved = false;
    mover->SetEnabled(false);
    Menu::SafeAreaDetection::OnSafeAreaChanged.Raise();
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -160.0f);
    mover->SetEnabled(true);
    Menu::SafeAreaDetection::OnSafeAreaChanged.Raise();
    // The second move is added to the current position and is not measured from the original one:
    // -160 - 160 = -320.
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -320.0f);
}

TEST_F(LayoutTest, TabletWideMoverRaisesOnTabletsAndStillFollowsTheSafeAreaEvent) {
    UseTablet();
    auto* wide = Build<Menu::TabletWideMover>([this](Menu::TabletWideMover& m) {
        m.canvas = canvas;
        m.notchOffset = 60.0f;
    });
    // The tablet lift is notchOffset itself in canvas units, upwards. It leaves _alreadyMoved
    // false, so the one notch move is still to come.
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 60.0f);
    EXPECT_FALSE(wide->_alreadyMoved);
    Engine::UI::SafeArea::SetInsets(0, 30, 0, 0);
    Menu::SafeAreaDetection::OnSafeAreaChanged.Raise();
    // At scale 1 the 30 px inset is 30 units, taken from the raised position: 60 - 30 = 30.
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 30.0f);
}

TEST_F(LayoutTest, TabletWideMoverLeavesPhonesAlone) {
    // No safe-area event is raised here, so this covers start-up alone: on a phone the panel stays
    // at 0 even though the screen has an 80 px notch.
    Build<Menu::TabletWideMover>([this](Menu::TabletWideMover& m) { m.canvas = canvas; });
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);
}

// The left flag subtracts xOffset and the right flag adds it, so both together give -25 + 25 = 0.
// On the phone shape the left flag has no effect.
TEST_F(LayoutTest, SideMoverShiftsOnlyOnTabletShapedScreens) {
    struct Case {
        bool tablet, left, right;
        float x;
    };
    for (const Case c : {Case{true, true, false, -25}, Case{true, false, true, 25}, Case{true, true, true, 0},
                         Case{false, true, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.tablet << c.left << c.right);
        if (c.tablet)
            UseTablet();
        else
            UseNotchedPhone();
        // The screen was set just before, since the mover judges its shape at start. Each pass
        // gets a new panel at x 0, so shifts do not add up between cases.
        Build<Menu::SideMover>([&](Menu::SideMover& m) {
            m.needMoveLeftOnTabletWide = c.left;
            m.needMoveRightOnTabletWide = c.right;
            m.xOffset = 25.0f;
        });
        EXPECT_FLOAT_EQ(panel->anchoredPosition().x, c.x);
    }
}

// The pivot picks the way the notch is avoided. In the middle, the top edge drops 120 units and
// the lower edge stays: height 200 - 120 = 80, centre at -60. At the top, the whole panel moves
// down 120 at full height. At the bottom, nothing changes. With the bottom flag the lower edge
// rises by 180, which leaves a height of 20 and a centre at 90.
TEST_F(LayoutTest, NotchOffsetByPivotAndAtTheBottom) {
    // Insets 120 px in all, half of it 60 px, 2 canvas units a pixel: 120 units.
    config._currentOffset = 50.0f;
    struct Case {
        Vector2 pivot;
        bool bottom;
        float y, height, lowerEdgeRise;
    };
    for (const Case c :
         {Case{{0.5f, 0.5f}, false, -60.0f, 80.0f, 0.0f}, Case{{0.5f, 1.0f}, false, -120.0f, 200.0f, -120.0f},
          Case{{0.5f, 0.0f}, false, 0.0f, 200.0f, 0.0f},
          // (40 px home bar + 50 px banner) x 2
          Case{{0.5f, 0.5f}, true, 90.0f, 20.0f, 180.0f}}) {
        SCOPED_TRACE(testing::Message() << c.pivot.y << c.bottom);
        Vector2 minBefore;
        Build<Common::SimpleNotchOffset>(
            [&](Common::SimpleNotchOffset& n) {
                n.canvas = canvasRect;
                n.bottom = c.bottom;
                n.gameConfig = &config;
                // Read inside the wire step, after the rect is set and before the component wakes,
                // because by the time Build returns the offset has already been applied.
                minBefore = panel->offsetMin();
            },
            c.pivot);
        EXPECT_FLOAT_EQ(panel->anchoredPosition().y, c.y);
        EXPECT_FLOAT_EQ(panel->rect().height, c.height);
        // Compared as a difference because the starting lower edge depends on the pivot: -100 for
        // the centre, -200 for the top and 0 for the bottom.
        EXPECT_FLOAT_EQ(panel->offsetMin().y - minBefore.y, c.lowerEdgeRise);
    }
}

// Only the upper edge moves: 40 px at 2 units a pixel is 80, so the panel grows from 200 to 280
// units high while its lower edge stays at -100.
TEST_F(LayoutTest, BottomSafeAreaRaisesTheUpperEdgeByTheBottomInset) {
    Build<BottomSafeArea>([this](BottomSafeArea& b) { b.canvas = canvasRect; });
    EXPECT_FLOAT_EQ(panel->offsetMax().y, 100.0f + 80.0f);
    EXPECT_FLOAT_EQ(panel->offsetMin().y, -100.0f);
}

// Move shifts both edges, down for the top inset and up for the bottom inset and banner. Compress
// pulls each edge inwards by its own amount. Stretch pushes outwards and crosswise: the lower edge
// goes down by the top amount, -100 - 80 = -180, and the upper edge goes up by bottom plus banner,
// 100 + 80 + 60 = 240. The centre follows from the edges, here (240 - 180) / 2 = 30.
TEST_F(LayoutTest, RectOffsetUtilityAppliesItsTypesColumn) {
    config._currentOffset = 30.0f;  // 60 units
    struct Case {
        Utils::OffsetType type;
        bool top, bottom, banner;
        float y, minY, maxY;
    };
    // Top inset 80 px = 160 units, halved by androidCoefficient; bottom inset 40 px = 80 units.
    for (const Case c : {
             Case{Utils::OffsetType::Move, true, false, false, -80.0f, -180.0f, 20.0f},
             Case{Utils::OffsetType::Move, false, true, true, 140.0f, 40.0f, 240.0f},
             Case{Utils::OffsetType::Compress, true, true, false, 0.0f, -20.0f, 20.0f},
             Case{Utils::OffsetType::Compress, false, false, true, 30.0f, -40.0f, 100.0f},
             Case{Utils::OffsetType::Stretch, true, true, true, 30.0f, -180.0f, 240.0f},
         }) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << c.top << c.bottom << c.banner);
        Build<Utils::RectOffsetUtility>([&](Utils::RectOffsetUtility& r) {
            r.type = c.type;
            r.topSafeArea = c.top;
            r.bottomSafeArea = c.bottom;
            r.bannerAd = c.banner;
            r.canvas = canvas;
            // The coefficient scales the top inset alone; the bottom inset and the banner keep
            // their full 80 and 60 units.
            r.androidCoefficient = 0.5f;
            r.gameConfig = &config;
        });
        EXPECT_FLOAT_EQ(panel->anchoredPosition().y, c.y);
        EXPECT_FLOAT_EQ(panel->offsetMin().y, c.minY);
        EXPECT_FLOAT_EQ(panel->offsetMax().y, c.maxY);
    }
}

TEST_F(LayoutTest, BannerHeightChangeMovesThePanelToTheNewHeight) {
    // Without insets the banner is the only thing that can move the panel.
    Engine::UI::SafeArea::SetInsets(0, 0, 0, 0);
    auto* r = Build<Utils::RectOffsetUtility>([this](Utils::RectOffsetUtility& u) {
        u.type = Utils::OffsetType::Move;
        u.bannerAd = true;
        u.canvas = canvas;
        u.gameConfig = &config;
    });
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);
    // The banner appears later; its height comes in pixels.
    config.SetBannerSize(100.0f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 200.0f);
    config.SetBannerSize(150.0f);
    // 150 px is 300 units from the original place. Adding the new height to the old move would
    // give 200 + 300 = 500, so the earlier offset has to be replaced.
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 300.0f);
    config.SetBannerSize(150.5f);  // ignored by the config
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 300.0f);

    Engine::DestroyImmediate(r->gameObject());
    // The config outlives the component, so destroying the component must end its subscription.
    // The call below then reaches no listener.
    EXPECT_TRUE(config.onOffsetChange.Empty());
    config.SetBannerSize(10.0f);
}

// Three set-ups in turn: one that waits for Init, one without an offset type and one without a
// canvas. The last two log an error that starts with the object's name, which is Panel for
// everything Build makes, and leave the rect alone.
TEST_F(LayoutTest, RectOffsetUtilityWaitsForItsOwnerAndReportsBadSetUps) {
    auto* byUser = Build<Utils::RectOffsetUtility>([this](Utils::RectOffsetUtility& u) {
        u.type = Utils::OffsetType::Move;
        u.topSafeArea = true;
        u.initByUser = true;
        u.canvas = canvas;
    });
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);
    // With initByUser set, the first frame did nothing. The explicit call applies the whole inset,
    // 80 px x 2 = 160 units down.
    byUser->Init();
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -160.0f);

    Engine::LogCapture log;
    // The type is left at its default, which counts as not selected.
    Build<Utils::RectOffsetUtility>([this](Utils::RectOffsetUtility& u) {
        u.topSafeArea = true;
        u.canvas = canvas;
    });
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Panel - Offset type is not selected."));
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);

    // Emptied so that the next check can only be met by a message from the build that follows.
    log.Clear();
    Build<Utils::RectOffsetUtility>([this](Utils::RectOffsetUtility& u) {
        u.type = Utils::OffsetType::Move;
        u.bannerAd = true;
        u.gameConfig = &config;
    });
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Panel Canvas reference is null."));
    // Giving up on the missing canvas has to happen without subscribing, or the banner change
    // below would run the offset with no canvas to take a scale from.
    EXPECT_TRUE(config.onOffsetChange.Empty());
    config.SetBannerSize(100.0f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);
}

TEST_F(LayoutTest, TabletUtilsEditTheRectOnTablets) {
    // The flag in the config decides here and not the screen, which is still the notched phone.
    config.isTablet = true;
    auto wire = [this](Utils::TabletUtils& t) {
        t.gameConfig = &config;
        t.isMove = true;
        t.addXYPosition = {10.0f, -5.0f};
        t.isCompressStretch = true;
        // Right and bottom are distances inwards from the anchors, as in an inspector, so a right
        // of 20 becomes an offsetMax.x of -20 and a bottom of 15 an offsetMin.y of 15. Left and
        // top are not set and so are kept.
        t.newOffsetRight = 20.0f;
        t.newOffsetBottom = 15.0f;
        t.isChangeScale = true;
        t.newScaleY = 2.0f;
    };
    Build<Utils::TabletUtils>(wire);
    // The move comes first, then right 20 and bottom 15; left and top keep the moved edges.
    EXPECT_FLOAT_EQ(panel->offsetMax().x, -20.0f);
    EXPECT_FLOAT_EQ(panel->offsetMin().y, 15.0f);
    // The move by (10, -5) turns the left edge from -200 into -190 and the top edge from 100 into
    // 95. Had the offsets been applied before the move, the right edge would end at -10 and the
    // bottom at 10.
    EXPECT_FLOAT_EQ(panel->offsetMin().x, -190.0f);
    EXPECT_FLOAT_EQ(panel->offsetMax().y, 95.0f);
    EXPECT_EQ(panel->localScale(), Engine::Vector3(1.0f, 2.0f, 1.0f));

    Build<Utils::TabletUtils>([this](Utils::TabletUtils& t) {
        t.gameConfig = &config;
        t.isChangeWidthHeight = true;
        t.newHeight = 50.0f;
    });
    // The width was not given, so it keeps its 400 units; only the height is replaced.
    EXPECT_EQ(panel->rect().size(), Vector2(400.0f, 50.0f));

    config.isTablet = false;
    // The same wiring with the tablet flag off must leave the right edge at 200.
    Build<Utils::TabletUtils>(wire);
    EXPECT_FLOAT_EQ(panel->offsetMax().x, 200.0f);
}

// Both conditions have to hold at start: the tablet flag and a banner height other than the
// initial one. The banner's 90 px only opens the way; the distance moved is the 40 units of
// addXYPosition.
TEST_F(LayoutTest, TabletUtilsWithAdFixWaitsForAKnownBanner) {
    auto wire = [this](Utils::TabletUtilsWithAdFix& t) {
        t.gameConfig = &config;
        t.isMove = true;
        t.addXYPosition = {0.0f, 40.0f};
    };
    config.isTablet = true;
    Build<Utils::TabletUtilsWithAdFix>(wire);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);
    config.SetBannerSize(90.0f);
    // The first panel started without a banner, so the check is made on a new one that finds the
    // height already known.
    Build<Utils::TabletUtilsWithAdFix>(wire);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 40.0f);
    config.isTablet = false;
    Build<Utils::TabletUtilsWithAdFix>(wire);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);
}

TEST_F(LayoutTest, DeviceCanvasScalerMatchesWidthOnPhonesAndBlendsOnTablets) {
    UseTablet();
    MakeCanvas();
    auto* device = canvasObject->AddComponent<Core::DeviceCanvasScaler>();
    device->whMatch = 0.5f;
    // The component is added outside an awake batch, so its fields are filled in after it wakes
    // but before the frame that starts it.
    device->gameConfig = &config;
    config.isTablet = true;
    Frame();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f);
    EXPECT_FLOAT_EQ(device->canvasReferenceWidth(), 1080.0f);
    EXPECT_FLOAT_EQ(device->canvasReferenceHeight(), 1920.0f);
    // 1080 x 0.5 + 0.5 x 1920 x 0.75, and 0.5 x 1920 + 1080 x 0.5 / 0.75.
    EXPECT_FLOAT_EQ(device->GetCanvasSize().x, 1260.0f);
    EXPECT_FLOAT_EQ(device->GetCanvasSize().y, 1680.0f);

    UseNotchedPhone();
    GameObject* other = MakeUiObject("PhoneCanvas");
    auto* phoneScaler = other->AddComponent<Engine::UI::CanvasScaler>();
    // Set to the opposite end first, so that the 0 expected below can only come from the
    // component.
    phoneScaler->matchWidthOrHeight = 1.0f;
    auto* phone = other->AddComponent<Core::DeviceCanvasScaler>();
    phone->gameConfig = &config;
    config.isTablet = false;
    Frame();
    EXPECT_FLOAT_EQ(phoneScaler->matchWidthOrHeight, 0.0f);
    EXPECT_FLOAT_EQ(phone->GetCanvasWidth(), 1080.0f);
    // Matching by width fixes the width at the reference 1080, and the height follows the screen's
    // shape: 1080 x 1170 / 540 = 2340.
    EXPECT_FLOAT_EQ(phone->GetCanvasHeight(), 1080.0f * 1170.0f / 540.0f);
}

// The item's fitted width has to be fixed before the row takes over its layout. In the first frame
// the fitter is still at work and the row is off; in the second the width goes into the
// LayoutElement, the fitter is switched off and the row comes on.
TEST_F(LayoutTest, HorizontalAlignFreezesTheWidthIntoTheRowAfterOneFrame) {
    Engine::World::Get().BeginAwakeBatch();
    MakeCanvas();
    GameObject* rowObject = MakeUiObject("Row", canvasRect);
    auto* row = rowObject->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    // The row and the layout element start disabled so that the checks below can tell when the
    // component turns them on.
    row->SetEnabled(false);
    GameObject* item = MakeUiObject("Item", rowObject->transform());
    static_cast<RectTransform*>(item->transform())->SetSizeDelta({137.0f, 40.0f});
    auto* element = item->AddComponent<Engine::UI::LayoutElement>();
    element->SetEnabled(false);
    auto* fitter = item->AddComponent<Engine::UI::ContentSizeFitter>();
    item->AddComponent<Common::HorizontalAlign>()->parent = row;
    Engine::World::Get().EndAwakeBatch();

    Frame();
    EXPECT_FALSE(row->enabled());
    EXPECT_TRUE(fitter->enabled());
    Frame();
    EXPECT_TRUE(row->enabled());
    EXPECT_FALSE(fitter->enabled());
    EXPECT_TRUE(element->enabled());
    // An odd width, so that a match shows the item's own size was carried over and not some
    // default.
    EXPECT_FLOAT_EQ(element->preferredWidth(), 137.0f);
}

// The variant that does not fit the device is destroyed and not just hidden, which is why each
// pass builds a new grid.
TEST_F(LayoutTest, GridSwitchKeepsOneVariantAndHiddingScreenTogglesItsObject) {
    for (const bool tablet : {true, false}) {
        config.isTablet = tablet;
        Engine::World::Get().BeginAwakeBatch();
        GameObject* grid = MakeUiObject("Grid");
        // Weak handles again: the unwanted object is gone after the frame, and only a handle that
        // turns null can show it.
        Engine::Ref<GameObject> pad(MakeUiObject("Pad", grid->transform()));
        Engine::Ref<GameObject> phone(MakeUiObject("Phone", grid->transform()));
        auto* s = grid->AddComponent<GridSwitch>();
        s->pad = pad.get();
        s->phone = phone.get();
        s->gameConfig = &config;
        Engine::World::Get().EndAwakeBatch();
        Frame();
        EXPECT_EQ(pad.get() != nullptr, tablet);
        EXPECT_EQ(phone.get() != nullptr, !tablet);
    }

    GameObject* screen = MakeUiObject("Screen");
    auto* hiding = screen->AddComponent<HiddingScreen>();
    hiding->Hide();
    EXPECT_FALSE(screen->activeSelf());
    // Called on an inactive object, which works because it is a plain call and needs no frame to
    // reach the component.
    hiding->Show();
    EXPECT_TRUE(screen->activeSelf());
}

// The component looks for the least width that keeps the number of lines. Height stands in for the
// line count, since the font size is fixed.
TEST_F(LayoutTest, CentredWrappedTextGetsLinesOfEvenLengthAndNoLoneWord) {
    // Every measurement below needs a font, so there is no point in going on without one.
    ASSERT_TRUE(Engine::UI::Font::Default());
    struct Case {
        const char* name;
        const char* text;
        bool narrows;
    };
    const Case cases[] = {
        {"a word left over", "Tell us what we could do better.", true},
        {"one line", "Thank you!", false},
        {"lines already even", "Tell us what we could do better, and what we should keep doing.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* text = Build<Engine::UI::Text>([&](Engine::UI::Text& t) {
            t.SetFont(Engine::UI::Font::Default());
            t.SetFontSize(48);
            t.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
            t.SetHorizontalOverflow(Engine::UI::Text::HorizontalWrapMode::Wrap);
            t.SetText(c.text);
        });
        // Wide enough for all but the last word of the first text.
        panel->SetSizeDelta({560.0f, 300.0f});
        // The height at the full 560 units, taken before the balancing component exists, is the
        // line count to be kept.
        const float fullHeight = text->preferredHeight();
        auto* balanced = text->gameObject()->AddComponent<Common::BalancedText>();
        Frame();
        const float width = panel->sizeDelta().x;
        EXPECT_NEAR(text->preferredHeight(), fullHeight, 0.01f) << "as many lines as before";
        // One unit of slack below 560 separates a text that was narrowed from one left at its full
        // width, whatever the font's exact measures are.
        EXPECT_EQ(width < 559.0f, c.narrows) << width;
        if (c.narrows) {
            // The least width that keeps them: a little less takes one more line.
            panel->SetSizeDelta({width - 4.0f, 300.0f});
            EXPECT_GT(text->preferredHeight(), fullHeight + 0.01f);
            panel->SetSizeDelta({width, 300.0f});
        }
        // A new text is measured against the width the text was given, not the narrowed one.
        text->SetText("Tell us what we could do better.");
        Frame();
        // Balancing again right after the frame must still start from the 560 units first given;
        // starting from the narrowed width would shrink the text a little more with every call.
        balanced->Balance();
        EXPECT_LT(panel->sizeDelta().x, 559.0f);
        // The narrowing has a floor of half the given width, 280 units here.
        EXPECT_GE(panel->sizeDelta().x, 560.0f * 0.5f);
        Engine::DestroyImmediate(text->gameObject());
        // The panel went with the text's object, so the pointer is cleared to keep it from
        // dangling.
        panel = nullptr;
    }
}

}  // namespace

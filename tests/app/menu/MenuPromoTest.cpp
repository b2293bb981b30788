// The promo block: the countdown to midnight, the panel's notch move, the promo list loader
// against a real server on 127.0.0.1, the main page's arrival; and the snap-scroll cells on
// their own scene.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "MenuTestSupport.hpp"
#include "app/common/ScrollSnap/General/HorizontalScrollSnap.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Remote/PromoLoader.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/Promo/PromoBlockManager.hpp"
#include "app/menu/Promo/PromoResizeManager.hpp"
#include "app/menu/Promo/TimerManager.hpp"
#include "app/menu/SnapCells/MyCell.hpp"
#include "app/menu/SnapCells/ScrollManager.hpp"
#include "app/road/RemoteDataUpdater.hpp"
#include "app/scenes/SnapCellsScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/SafeArea.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "tests/engine/net/NetTestSupport.hpp"

using namespace Engine;
using namespace Tintora;
using namespace Tintora::Menu;

namespace {

// Tests the menu's promo block and the snap-scroll cells by building their scenes in process,
// moving time on with frames, and checking the state of the live components. The countdown tests
// pin the wall clock to a fixed moment, so a label follows from that moment and from the frames
// run since. The loader tests put a local HTTP server in place of the promo directory and wait
// until a callback, a page or a warning shows that the download has ended. The clock and the
// safe-area insets are shared by the whole process, so teardown puts them back before the base
// fixture's own teardown.
class MenuPromo : public MenuTest::Fixture {
protected:
    void TearDown() override {
        WallClock::Unset();
        UI::SafeArea::SetInsets(0, 0, 0, 0);
        Fixture::TearDown();
    }
    // Pins the clock before the timer exists, then adds the timer to an inactive object, so that
    // its label and callback are set before it is first switched on. The single frame at the end
    // gives it a chance to write its label before the test reads it.
    TimerManager* MakeTimer(const char* now) {
        DateTime t;
        // ASSERT macros need a void function, so this check can only record a failure. With a bad
        // time string the helper goes on with the default DateTime.
        EXPECT_TRUE(DateTime::Parse(now, t));
        WallClock::Set(t);
        GameObject* go = GameObject::CreateWith<UI::RectTransform>("Timer");
        auto* text = go->AddComponent<UI::Text>();
        go->SetActive(false);
        auto* timer = go->AddComponent<TimerManager>();
        timer->timerText = text;
        // The callback writes into the fixture through `this`, so the timer must not report a day
        // change after the fixture is gone.
        timer->onDayChange = [this] { ++dayChanges; };
        go->SetActive(true);
        Frame();
        return timer;
    }
    std::string Shown(TimerManager* timer) { return timer->timerText->text(); }
    // GoogleTest builds a new fixture for each test, so the count starts from zero each time.
    int dayChanges = 0;
};

TEST_F(MenuPromo, TheCountdownCrossesMidnightAndStartsTheNextDay) {
    TimerManager* timer = MakeTimer("2027-01-05T23:59:58");
    EXPECT_EQ(Shown(timer), "00:00:02");
    RunFrames(70);
    EXPECT_EQ(Shown(timer), "00:00:00");
    // The label drops fractions of a second, so it reads zero while part of the last second is
    // still left. The day has not changed yet, which is why the count must still be 0 here.
    EXPECT_EQ(dayChanges, 0);
    RunFrames(70);
    EXPECT_EQ(Shown(timer), "23:59:59");
    EXPECT_EQ(dayChanges, 1);
    RunFrames(65);
    EXPECT_EQ(Shown(timer), "23:59:58");
}

TEST_F(MenuPromo, ResumingOrAClockThatJumpedComputesTheCountdownAfresh) {
    TimerManager* timer = MakeTimer("2027-01-05T09:00:00");
    EXPECT_EQ(Shown(timer), "15:00:00");
    // An hour in the background: the label is right as soon as the app is back.
    DateTime later;
    ASSERT_TRUE(DateTime::Parse("2027-01-05T10:00:00", later));
    WallClock::Set(later);
    // False means the app has come back. No frame runs between this call and the check, so the new
    // label has to be worked out inside the call itself.
    World::Get().SendApplicationPause(false);
    EXPECT_EQ(Shown(timer), "14:00:00");
    // The machine slept past midnight without pausing the app.
    ASSERT_TRUE(DateTime::Parse("2027-01-06T00:30:00", later));
    WallClock::Set(later);
    RunFrames(70);
    // Half past midnight leaves 23:30:00. The 70 frames use up more than one second but not more
    // than two, and with the fraction dropped that reads 23:29:58. No pause was sent, so the timer
    // had to notice the jump while it was running.
    EXPECT_EQ(Shown(timer), "23:29:58");
    EXPECT_EQ(dayChanges, 1);
    // A clock set back by hand is taken as it is, with no day change.
    ASSERT_TRUE(DateTime::Parse("2027-01-05T20:00:00", later));
    WallClock::Set(later);
    RunFrames(70);
    // 20:00:00 leaves four hours, and the frames bring that just under, to 03:59:5x. Comparing the
    // prefix leaves the last digit open.
    EXPECT_EQ(Shown(timer).rfind("03:59:5", 0), 0u) << Shown(timer);
    EXPECT_EQ(dayChanges, 1);
    // A negative remainder is shown as zero, with no minus sign and no wrap to the day before.
    EXPECT_EQ(TimerManager::Format(-5), "00:00:00");
    // 18429.7 seconds make 5 hours, 7 minutes and 9.7 seconds. The fraction is cut off and not
    // rounded, so the last field is 09 and not 10.
    EXPECT_EQ(TimerManager::Format(5 * 3600 + 7 * 60 + 9.7), "05:07:09");
}

TEST_F(MenuPromo, ATopNotchMovesThePromoBlockDownOnceInCanvasUnits) {
    // 120 pixels of notch on a canvas drawn at twice its units: 60 units down.
    UI::SafeArea::SetInsets(0, 120, 0, 0);
    GameObject* canvasGo = GameObject::CreateWith<UI::RectTransform>("Canvas");
    auto* canvas = canvasGo->AddComponent<UI::Canvas>();
    auto* scaler = canvasGo->AddComponent<UI::CanvasScaler>();
    scaler->uiScaleMode = UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The reference is half the test window in both directions, so the scale comes out as 2
    // however width and height are weighed. 120 pixels are then 60 canvas units, and -100 becomes
    // -160.
    scaler->referenceResolution = {MenuTest::kWidth / 2.0f, MenuTest::kHeight / 2.0f};
    GameObject* block = GameObject::CreateWith<UI::RectTransform>("PromoBlock", canvasGo->transform());
    auto* rt = static_cast<UI::RectTransform*>(block->transform());
    rt->SetAnchoredPosition({0, -100});
    auto* resize = block->AddComponent<PromoResizeManager>();
    resize->canvas = canvas;
    resize->promoPanel = rt;
    Frame();
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -160.0f);
    EXPECT_TRUE(resize->_alreadyMoved);
    // A second call must leave the panel where it is. Without the flag the inset would be taken
    // off again and the panel would end at -220.
    resize->MoveIfNeeded();
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -160.0f);
    // A phone keeps its panel's size; only a tablet takes the tablet size.
    EXPECT_EQ(rt->sizeDelta().y, 100.0f);
}

// The promo directory as a real server serves it.
class PromoServer {
public:
    // The list route reads `list` when a request comes in, so a test changes the next answer by
    // assigning the member. The routes capture `this`, so the object has to stay in place while
    // the server runs.
    PromoServer() {
        server.server().Get("/promo/data.json", [this](const httplib::Request&, httplib::Response& res) {
            ++listRequests;
            res.set_content(list, "application/json");
        });
        server.server().Get("/promo/ok.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(MenuTest::SolidPng(10, 200, 30, 8), "image/png");
        });
        // httplib takes the first route that matches, so this catch-all must be registered last.
        // It notes the path and answers 404, which is how a missing icon fails and how a test sees
        // which unknown paths were asked for.
        server.server().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            asked.push_back(req.path);
            res.status = 404;
        });
        server.Start();
    }
    NetTest::TestServer server;
    std::string list;
    // Atomic because the handlers count on the server's threads while the test reads on its own.
    std::atomic<int> listRequests{0};
    std::vector<std::string> asked;
};

TEST_F(MenuPromo, TheLoaderChecksTheListAndKeepsAGoodOneForTheRun) {
    PromoServer promo;
    GameObject* go = GameObject::Create("PromoLoader");
    auto* loader = go->AddComponent<Remote::PromoLoader>();
    loader->promoDirUrlGoogle = promo.server.Url("/promo/");
    struct Case {
        const char* body;
        bool called;
        size_t items;
    };
    // The good list comes last, because a list that was kept is answered from memory and a later
    // body would never be fetched. Of its five entries one survives: two have a slash in the icon
    // name, one has a backslash and one has no app.
    for (const Case& c : {Case{"<html>busy</html>", false, 0}, Case{R"({"things":[]})", false, 0},
                          Case{R"({"items":[{"icon":"ok.png","app":"com.x"},{"icon":"../etc/passwd","app":"a"},)"
                               R"({"icon":"a\\b.png","app":"b"},{"icon":"c.png"},{"icon":"d/e.png","app":"d"}]})",
                               true, 1}}) {
        SCOPED_TRACE(c.body);
        promo.list = c.body;
        // A new capture for each body, so a warning from the body before cannot end the wait
        // early.
        LogCapture log;
        bool called = false;
        Struct::PromoStruct got;
        loader->StartDownloadPromoStruct([&](const Struct::PromoStruct& s) {
            called = true;
            got = s;
        });
        ASSERT_TRUE(RunUntil([&] { return called || log.Count(LogLevel::Warning) > 0; }));
        // The wait may have ended on the warning alone. Two more frames give a wrong callback the
        // time to show itself.
        RunFrames(2);
        EXPECT_EQ(called, c.called);
        EXPECT_EQ(got.items.size(), c.items);
        if (!c.called) { EXPECT_GT(log.Count(LogLevel::Warning), 0); }
    }
    EXPECT_EQ(loader->_promoStruct.items.at(0).icon, "ok.png");
    // Kept: a second request answers at once, with no request to the server.
    const int before = promo.listRequests;
    bool again = false;
    loader->StartDownloadPromoStruct([&](const Struct::PromoStruct& s) { again = s.items.size() == 1; });
    EXPECT_TRUE(again);
    EXPECT_EQ(promo.listRequests, before);

    // An empty list is a list too.
    Struct::PromoStruct empty;
    std::string error;
    EXPECT_TRUE(Remote::PromoLoader::ParsePromoStruct(R"({"items":[]})", empty, error));
    // `loaded` is what tells a valid list without entries from one that was never read, as both
    // have no items.
    EXPECT_TRUE(empty.loaded);
    EXPECT_TRUE(empty.items.empty());
}

TEST_F(MenuPromo, RecommendPagesComeForIconsThatArriveWithTheirStoreLinkEscaped) {
    PromoServer promo;
    GameObject* loaderGo = GameObject::Create("PromoLoader");
    auto* loader = loaderGo->AddComponent<Remote::PromoLoader>();
    loader->promoDirUrlGoogle = promo.server.Url("/promo/");

    GameObject* canvasGo = GameObject::CreateWith<UI::RectTransform>("Canvas");
    canvasGo->AddComponent<UI::Canvas>();
    GameObject* view = GameObject::CreateWith<UI::RectTransform>("Scroller", canvasGo->transform());
    GameObject* content = GameObject::CreateWith<UI::RectTransform>("Content", view->transform());
    auto* scroll = view->AddComponent<UI::ScrollRect>();
    scroll->content = static_cast<UI::RectTransform*>(content->transform());
    auto* snap = view->AddComponent<Common::HorizontalScrollSnap>();
    // The template hangs under the canvas and not under Content, so the search through the content
    // further down counts pages made from it and not the template itself.
    GameObject* templ = GameObject::CreateWith<UI::RectTransform>("PromoPageRecommend", canvasGo->transform());
    templ->AddComponent<UI::RawImage>();
    templ->SetActive(false);
    auto* page = templ->AddComponent<PromoPageRecommend>();
    page->promoIcon = templ->GetComponent<UI::RawImage>();

    GameObject* blockGo = GameObject::Create("PromoBlock");
    auto* block = blockGo->AddComponent<PromoBlockManager>();
    block->promoLoader = loader;
    block->promoPagesContainer = content->transform();
    block->promoPagesScroller = snap;
    block->promoPageRecommend = page;
    block->marketScheme = "https://store.invalid/details?id=";
    Frame();

    Struct::PromoStruct list;
    // The server has ok.png but answers 404 for missing.png, so one entry should become a page and
    // the other a warning.
    list.items = {{"ok.png", "com.good&evil=1 x"}, {"missing.png", "com.gone"}};
    LogCapture log;
    block->CreateRecommendPromoPage(list);
    // The two downloads may finish in either order, so the wait asks for both results. The frames
    // after it would bring out a second page made by mistake.
    ASSERT_TRUE(RunUntil([&] { return snap->ScreenCount() == 1 && log.Count(LogLevel::Warning) > 0; }));
    RunFrames(5);
    EXPECT_EQ(snap->ScreenCount(), 1);
    auto pages = content->GetComponentsInChildren<PromoPageRecommend>();
    ASSERT_EQ(pages.size(), 1u);
    // The app id must stay a single query value: & becomes %26, = becomes %3D and the space
    // becomes +. Left as it was, the & would start a new parameter.
    EXPECT_EQ(pages[0]->promoUrlMarket, "https://store.invalid/details?id=com.good%26evil%3D1+x");
    EXPECT_EQ(pages[0]->type, Struct::PromoPageType::Recommend);
    EXPECT_TRUE(pages[0]->promoIcon->texture());
    // An icon name that would leave the directory is never asked for.
    loader->StartDownloadingPromoIcon("../secret.png", [](std::shared_ptr<Texture2D>) { FAIL(); });
    RunFrames(5);
    // A path with "secret" in it matches neither of the named routes, so had it been requested it
    // would be in this list.
    for (const std::string& path : promo.asked) EXPECT_EQ(path.find("secret"), std::string::npos) << path;
}

TEST_F(MenuPromo, TheMainPageArrivesWithTheFirstPassOnce) {
    GameObject* updaterGo = GameObject::Create("RemoteDataUpdater");
    auto* updater = updaterGo->AddComponent<Remote::RemoteDataUpdater>();
    MenuApp::SetUpdater(updater);
    UseCatalogue(MenuTest::FixtureCatalogue());
    BuildMenu();
    RunFrames(2);
    auto* block = FindObjectOfType<PromoBlockManager>();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->promoPagesScroller->ScreenCount(), 0);
    // The block has no page until this event is raised, and the main page is made in answer to it.
    updater->onFirstDataRecycled.Raise();
    RunFrames(2);
    ASSERT_EQ(block->promoPagesScroller->ScreenCount(), 1);
    auto pages = block->promoPagesContainer->gameObject()->GetComponentsInChildren<PromoPageBase>();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->type, Struct::PromoPageType::Main);
    EXPECT_TRUE(pages[0]->gameObject()->GetComponent<TimerManager>());
}

TEST_F(MenuPromo, TheMenusRecommendTemplateMakesAPageWithItsIconAndText) {
    PromoServer promo;
    GameObject* loaderGo = GameObject::Create("PromoLoader");
    auto* loader = loaderGo->AddComponent<Remote::PromoLoader>();
    loader->promoDirUrlGoogle = promo.server.Url("/promo/");
    GameObject* updaterGo = GameObject::Create("RemoteDataUpdater");
    auto* updater = updaterGo->AddComponent<Remote::RemoteDataUpdater>();
    MenuApp::SetUpdater(updater);
    UseCatalogue(MenuTest::FixtureCatalogue());
    BuildMenu();
    RaiseFirstPass();
    updater->onFirstDataRecycled.Raise();
    RunFrames(2);
    auto* block = FindObjectOfType<PromoBlockManager>();
    ASSERT_TRUE(block && block->promoPageRecommend && block->promoPageRecommendTablet);
    // The menu's own loader is replaced before the page is asked for, so the icon comes from the
    // local server.
    block->promoLoader = loader;
    Struct::PromoStruct list;
    list.items = {{"ok.png", "com.example.paint"}};
    block->CreateRecommendPromoPage(list);
    // Two screens: the main page from the event above, then the recommended one. That order makes
    // the recommended page index 1 in the call to GoToScreen below.
    ASSERT_TRUE(RunUntil([&] { return block->promoPagesScroller->ScreenCount() == 2; }));
    RunFrames(40);
    auto pages = block->promoPagesContainer->gameObject()->GetComponentsInChildren<PromoPageRecommend>();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->recommendedText->text(), "Try our app on Google Play");
    EXPECT_NE(pages[0]->promoUrlMarket.find("com.example.paint"), std::string::npos);
    EXPECT_FLOAT_EQ(pages[0]->promoIcon->color().a, 1.0f);
    block->promoPagesScroller->GoToScreen(1);
    RunFrames(60);
    SavePng(Shot(), "promo_recommend.png");
}

// --- snap-scroll cells --------------------------------------------------------------------

class SnapCells : public MenuTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Scene scene;
        Scenes::BuildSnapCellsScene(scene);
        RunFrames(2);
        for (auto* m : FindObjectsOfType<ScrollManager>()) cells = m;
        for (auto* m : FindObjectsOfType<ScrollManager2>()) cards = m;
        // A failed assertion in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ASSERT_TRUE(cells && cards);
    }
    ScrollManager* cells = nullptr;
    ScrollManager2* cards = nullptr;
};

TEST_F(SnapCells, PageChangesWidenTheNewCellAndLogTheWayTheyWent) {
    HorizontalScrollSnap* snap = cells->_scroll.get();
    ASSERT_EQ(snap->ScreenCount(), Scenes::kSnapCellsPages);
    EXPECT_EQ(cells->_maxIdCell, Scenes::kSnapCellsPages - 1);
    RunFrames(20);
    EXPECT_FLOAT_EQ(cells->CellOf(0)->element->minWidth(), MyCell::kSelectedWidth);
    // The steps form a chain, each starting on the page where the last one ended, with page 0 as
    // the first start. The log puts the new page first: 0 to 2 gives "2 > 0" and 3 to 1 gives "1 <
    // 3". The wraps between 0 and 4 need exactly five pages.
    struct Step {
        int to;
        const char* logged;
    };
    // Forward, back, the last page to the first (forward), the first to the last (back).
    for (const Step& s :
         {Step{2, "2 > 0"}, Step{3, "3 > 2"}, Step{1, "1 < 3"}, Step{4, "4 > 1"}, Step{0, "0 > 4"}, Step{4, "4 < 0"}}) {
        SCOPED_TRACE(s.logged);
        const int from = snap->CurrentPage();
        // Opened just before the move, so a line logged by an earlier step cannot satisfy this
        // one.
        LogCapture log;
        snap->GoToScreen(s.to);
        RunFrames(120);
        std::string all;
        for (const auto& e : log.Entries()) all += e.text + "|";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, s.logged)) << all;
        EXPECT_FLOAT_EQ(cells->CellOf(s.to)->element->minWidth(), MyCell::kSelectedWidth);
        EXPECT_FLOAT_EQ(cells->CellOf(from)->element->minWidth(), MyCell::kWidth);
        EXPECT_EQ(snap->CurrentPage(), s.to) << snap->RowPosition() << " " << snap->TargetPosition();
    }
}

TEST_F(SnapCells, ComingToRestOnAPageGrowsItsCardAndMovesTheOthersAside) {
    HorizontalScrollSnap* snap = cards->scroll.get();
    auto x = [](MyCell2* c) { return c->_rect->anchoredPosition().x; };
    snap->GoToScreen(2);
    RunFrames(240);
    ASSERT_EQ(cards->curCellSelected.get(), cards->cells[2].get());
    // Cards before the selected one go to the left offset and cards after it to the right one, so
    // with card 2 selected, 0 and 1 are left and 3 is right.
    EXPECT_FLOAT_EQ(x(cards->cells[0].get()), MyCell2::kLeft);
    EXPECT_FLOAT_EQ(x(cards->cells[1].get()), MyCell2::kLeft);
    EXPECT_FLOAT_EQ(x(cards->cells[3].get()), MyCell2::kRight);
    EXPECT_FLOAT_EQ(cards->cells[2]->_rect->sizeDelta().x, cards->cells[2]->_initSize.x + MyCell2::kGrowth);

    snap->GoToScreen(0);
    RunFrames(240);
    ASSERT_EQ(cards->curCellSelected.get(), cards->cells[0].get());
    // With the first card selected there is nothing before it, so cards 1 and 2 have to leave the
    // side or the middle they held and join the rest on the right.
    for (int i = 1; i < Scenes::kSnapCellsPages; ++i)
        EXPECT_FLOAT_EQ(x(cards->cells[static_cast<size_t>(i)].get()), MyCell2::kRight) << i;
    // The card selected before went back to its own size.
    EXPECT_FLOAT_EQ(cards->cells[2]->_rect->sizeDelta().x, cards->cells[2]->_initSize.x);
    EXPECT_FLOAT_EQ(cards->cells[0]->_rect->sizeDelta().x, cards->cells[0]->_initSize.x + MyCell2::kGrowth);
}

}  // namespace

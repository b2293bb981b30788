// The app object in-process: publication allowance, session count, next-picture suggestions,
// the review moment, the one-instance rule and the saved progress the start scene wires to it.
#include <set>

#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/DesktopReviewService.hpp"
#include "app/core/Core/ReviewRequester.hpp"
#include "app/core/Struct/SavedData.hpp"
#include "app/core/Utils/CommonStrings.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/game/GameManager.hpp"
#include "app/scenes/StartScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "tests/app/coloring/Model/ByNumbersTestSupport.hpp"
#include "tests/app/core/ManagersTestSupport.hpp"

using Engine::Prefs;
using Tintora::GameManager;
using Tintora::Struct::ItemType;
using Tintora::Struct::Vindel::Categories;
using Tintora::Struct::Vindel::Data::XmlItem;
using Tintora::Utils::CommonStrings;

namespace {

// Runs a live app object inside the in-process engine and reads its effects back from the
// preferences, the captured log and the static session data. Most tests build the object bare
// through MakeApp and hand it a small catalogue made from Pic rows; the scene and progress tests
// go through the start scene's own builder, because there the wiring is what is tested. The
// running object is published in GameManager::Instance, and a second one destroys itself, so a
// test that needs a fresh object must shut the world down first. Work that the app spreads over
// time needs frames to be run before its results are checked.
class GameManagerFixture : public ManagersTest::Fixture {
protected:
    // A bare app object with its own config, awake at once.
    GameManager* MakeApp(const char* name = "GameManager") {
        // The batch holds back waking until EndAwakeBatch, so the config is already in place when
        // the app object wakes and stores the session number in it.
        Engine::World::Get().BeginAwakeBatch();
        Engine::GameObject* go = Engine::GameObject::Create(name);
        auto* gm = go->AddComponent<GameManager>();
        gm->config = std::make_shared<Tintora::Configs::GameConfig>();
        Engine::World::Get().EndAwakeBatch();
        return gm;
    }

    // The defaults describe a free, enabled picture in category 1, so a case spells out only what
    // differs.
    struct Pic {
        std::string name;
        int category = 1;
        ItemType type = ItemType::Free;
        bool enabled = true;
    };
    // Builds a new catalogue on each call, keeping the order of the rows; nothing is shared
    // between two results.
    static std::shared_ptr<Categories> Catalogue(const std::vector<Pic>& pics) {
        auto c = std::make_shared<Categories>();
        for (const Pic& p : pics) {
            auto item = std::make_shared<XmlItem>(p.name);
            item->categoryId = p.category;
            item->type = p.type;
            item->enabled = p.enabled;
            c->allItems.push_back(item);
        }
        // The empty save gives later SetFreeModeProgressItem calls a place to write, and it means
        // that no picture counts as started at first.
        c->SetSavedData(std::make_shared<Tintora::Struct::SavedData>());
        return c;
    }
    // Names run from p0_color to p(n-1)_color, so 3 gives p0_color, p1_color and p2_color, names
    // the review test uses directly.
    static std::vector<Pic> FreePictures(int n) {
        std::vector<Pic> pics;
        for (int i = 0; i < n; ++i) pics.push_back({"p" + std::to_string(i) + "_color"});
        return pics;
    }
};

// Each row is one app start, and the preferences carry over from row to row. The first start
// leaves 2 and stores no day, so the second start on day 5 still counts as new and gives 3. Only
// the day of the month is compared: day 5 a month later adds nothing, while going from 31 to 1
// does.
TEST_F(GameManagerFixture, PublicationAllowanceGrowsOncePerNewDayOfTheMonth) {
    struct Start {
        int day;
        int count;
        int lastDay;  // -1: not stored
    };
    // First run, a second start on the same day, a third on that day, the same day of the
    // next month, then another day.
    const Start starts[] = {{5, 2, -1}, {5, 3, 5}, {5, 3, 5}, {5, 3, 5}, {6, 4, 6}, {31, 5, 31}, {1, 6, 1}};
    for (size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE(i);
        GameManager::UpdatePublicationAllowance(starts[i].day);
        EXPECT_EQ(Prefs::GetInt(CommonStrings::PublishesCountKey, -1), starts[i].count);
        // A negative lastDay asks for the key to be absent, which is stricter than reading back a
        // default.
        if (starts[i].lastDay < 0) {
            EXPECT_FALSE(Prefs::HasKey(CommonStrings::LastDayKey));
        } else {
            EXPECT_EQ(Prefs::GetInt(CommonStrings::LastDayKey, -1), starts[i].lastDay);
        }
    }
    // The last row left the allowance at 6, and one added publication makes it 7 whatever the day.
    GameManager::AddPublication();
    EXPECT_EQ(Prefs::GetInt(CommonStrings::PublishesCountKey), 7);
}

// The two stored values lie on either side of the cap's edge: 2147483644 is raised by one to
// 2147483645, and 2147483645 stays as it is, so the counter cannot overflow an int.
TEST_F(GameManagerFixture, TheStartRoutineCountsTheRunUpToTheCapAndReadsTheCatalogue) {
    Engine::Application::SetAuthoringEnvironment(true);  // no menu scene here
    Engine::WallClock::Set({2026, 3, 5, 12, 0, 0});
    for (int stored : {2147483644, 2147483645}) {
        SCOPED_TRACE(stored);
        // The wait below ends on a static flag, which must not still be set from the previous
        // round.
        Tintora::Utils::GameSessionData::Reset();
        Prefs::SetInt(CommonStrings::SessionIdKey, stored);
        GameManager* gm = MakeApp();
        EXPECT_EQ(gm->config->sessionId, stored);
        // The start routine needs frames to finish, so the stored count and the catalogue are
        // checked only after this wait.
        ASSERT_TRUE(RunFramesUntil([] { return Tintora::Utils::GameSessionData::wasDataDeserialised; }));
        EXPECT_EQ(Prefs::GetInt(CommonStrings::SessionIdKey), 2147483645);
        EXPECT_EQ(gm->config->sessionId, stored);  // the value read at creation stays
        EXPECT_TRUE(Prefs::HasKey(CommonStrings::PublishesCountKey));
        ASSERT_TRUE(gm->itemsData);
        // Destroys the app object within the round; otherwise the next MakeApp would produce a
        // second copy that removes itself.
        Engine::World::Get().Shutdown();
        EXPECT_FALSE(GameManager::Instance);
    }
}

namespace {
// Stands for the authoring tool's scene component, which lives above this layer.
class PreprocessingManager : public Engine::Component {
    ENGINE_COMPONENT(PreprocessingManager)
};
}  // namespace

// The authoring flag is also set in the previous test, where the catalogue does load, so here it
// is the extra component that prevents it. That component is created before the app object, so it
// is in place when the start routine runs. The absence is shown by letting a wait of 1.0 run out.
TEST_F(GameManagerFixture, InTheAuthoringToolsSceneTheStartLoadsNoCatalogue) {
    Engine::Application::SetAuthoringEnvironment(true);
    Engine::GameObject::Create("PreprocessingManager")->AddComponent<PreprocessingManager>();
    GameManager* gm = MakeApp();
    EXPECT_FALSE(RunFramesUntil([] { return Tintora::Utils::GameSessionData::wasDataDeserialised; }, 1.0));
    EXPECT_FALSE(gm->itemsData);
    Engine::World::Get().Shutdown();
}

// The expected size is the number of eligible names, limited to 6 on a phone and 9 on a tablet.
// The current picture, started pictures, disabled ones and repeated names do not count as
// eligible.
TEST_F(GameManagerFixture, NextItemsOnPhoneAndTablet) {
    struct Case {
        const char* name;
        std::vector<Pic> pics;
        std::vector<std::string> started;  // names with saved progress
        bool tablet;
        size_t expected;
    };
    std::vector<Pic> two = {{"cur_color"}, {"a_color", 1, ItemType::Ads}, {"b_color", 2, ItemType::Ads}};
    std::vector<Pic> twenty = FreePictures(20);
    // The current picture comes on top of the 20, so all 20 others stay eligible and both limits
    // are reached.
    twenty.push_back({"cur_color"});
    // x_color counts once although it is in two categories, which leaves x_color and y_color: 2
    // results, well under the tablet limit.
    std::vector<Pic> sameNames = {{"cur_color"}, {"x_color", 1}, {"x_color", 2}, {"y_color", 3}};
    std::vector<Pic> hidden = {{"cur_color"}, {"a_color"}, {"off_color", 1, ItemType::Free, false}};
    const Case cases[] = {
        {"all others started", {{"cur_color"}, {"a_color"}, {"b_color"}}, {"a_color", "b_color"}, false, 0},
        {"one candidate", {{"cur_color"}, {"a_color"}}, {}, false, 1},
        {"two, none free", two, {}, false, 2},
        {"phone, 20 free", twenty, {}, false, 6},
        {"tablet, 20 free", twenty, {}, true, 9},
        {"same name in two categories", sameNames, {}, true, 2},
        {"neither shown nor downloaded", hidden, {}, false, 1},
    };
    GameManager* gm = MakeApp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh catalogue also drops the progress set for the previous case.
        gm->itemsData = Catalogue(c.pics);
        for (const std::string& s : c.started) gm->itemsData->SetFreeModeProgressItem(1, s, 10);
        gm->config->isTablet = c.tablet;
        // The choice is random, so one draw could pass by luck; the rules are checked over 20
        // draws.
        for (int round = 0; round < 20; ++round) {
            auto next = gm->GetNextItems(1, "cur_color");
            ASSERT_EQ(next.size(), c.expected);
            std::set<std::string> names;
            for (const auto& n : next) {
                names.insert(n.itemName);
                EXPECT_NE(n.itemName, "cur_color");
                EXPECT_NE(n.itemName, "off_color");
            }
            // A set drops repeats, so equal sizes mean that no name was suggested twice.
            EXPECT_EQ(names.size(), next.size());
        }
    }
}

TEST_F(GameManagerFixture, NextItemsStartWithAFreePictureAndOfflineIgnoresDownloadState) {
    GameManager* gm = MakeApp();
    gm->itemsData = Catalogue({{"cur_color"},
                               {"ad1_color", 1, ItemType::Ads},
                               {"ad2_color", 1, ItemType::Ads},
                               {"free_color", 1, ItemType::Free},
                               {"off_color", 1, ItemType::Free, false}});
    // With three eligible pictures and one of them free, a plain random order would hardly put the
    // free one first 30 times in a row.
    for (int round = 0; round < 30; ++round) {
        auto next = gm->GetNextItems(1, "cur_color");
        ASSERT_EQ(next.size(), 3u);
        EXPECT_EQ(next[0].itemName, "free_color");
    }
    // Offline data lets the disabled picture in, so the count goes from 3 to 4.
    gm->config->useOfflineData = true;
    EXPECT_EQ(gm->GetNextItems(1, "cur_color").size(), 4u);
    // With only the current picture left, the single search gives an empty optional and the list
    // is empty.
    gm->itemsData = Catalogue({{"cur_color"}});
    EXPECT_FALSE(gm->FindRandomNotMatchingItems(1, "cur_color").has_value());
    EXPECT_TRUE(gm->GetNextItems(1, "cur_color").empty());
}

TEST_F(GameManagerFixture, ReviewIsAskedAtSeventyPercentAndOncePerRun) {
    GameManager* gm = MakeApp();
    Engine::GameObject* reviewGo = Engine::GameObject::Create("ReviewRequester");
    auto* review = reviewGo->AddComponent<ReviewRequester>();
    review->service = std::make_shared<Tintora::Core::DesktopReviewService>();
    gm->reviewRequester = review;
    // The session number stands for the run; it is set by hand so that a new run can be played
    // without a new app object.
    gm->config->sessionId = 4;
    gm->itemsData = Catalogue(FreePictures(3));

    // Captures from here to the end of the test. Once a request has been logged its line stays in
    // the capture, so the later steps are judged by the stored numbers instead.
    Engine::LogCapture log;
    gm->TryShowInAppReview();  // nothing started
    EXPECT_FALSE(Prefs::HasKey(CommonStrings::InAppReviewSessionKey));
    EXPECT_TRUE(
        log.Contains("[In-App-Review] TryShowInAppReview: startedItems = 0 | prevStartedItems = 0\n"
                     "sessionId = 4 | prevSessionId = -1"));

    // 69 is the last percentage that does not ask; 70, set below, is the first that does.
    gm->itemsData->SetFreeModeProgressItem(1, "p0_color", 69);
    gm->TryShowInAppReview();
    EXPECT_FALSE(Prefs::HasKey(CommonStrings::InAppReviewSessionKey));
    EXPECT_FALSE(log.Contains("Try show request."));

    gm->itemsData->SetFreeModeProgressItem(1, "p0_color", 70);
    gm->TryShowInAppReview();
    EXPECT_EQ(Prefs::GetInt(CommonStrings::InAppReviewSessionKey), 4);
    EXPECT_EQ(Prefs::GetInt(CommonStrings::InAppReviewItemsKey), 1);
    EXPECT_TRUE(log.Contains("[In-App-Review] Try show request."));

    // More pictures later in the same run: not again.
    gm->itemsData->SetFreeModeProgressItem(1, "p1_color", 5);
    // Three pictures are now started, yet the stored item count stays at 1 because session 4 has
    // already asked.
    gm->itemsData->SetFreeModeProgressItem(1, "p2_color", 5);
    gm->TryShowInAppReview();
    EXPECT_EQ(Prefs::GetInt(CommonStrings::InAppReviewItemsKey), 1);

    // The next run, with two started pictures, asks again.
    gm->config->sessionId = 5;
    gm->TryShowInAppReview();
    // All three started pictures are counted, those at 5 percent included, so the stored count
    // goes from 1 to 3.
    EXPECT_EQ(Prefs::GetInt(CommonStrings::InAppReviewItemsKey), 3);
    EXPECT_EQ(Prefs::GetInt(CommonStrings::InAppReviewSessionKey), 5);
}

TEST_F(GameManagerFixture, ASecondCopyDestroysItselfAndTheFirstSurvivesSceneLoads) {
    Engine::Application::SetAuthoringEnvironment(true);
    Engine::SceneManager::Register("GmTestA", [](Engine::Scene&) { Tintora::Scenes::BuildAppObject(true); });
    Engine::SceneManager::Register("GmTestB", [](Engine::Scene&) {
        // In the second scene the builder must hand back the app object that already runs, not a
        // new one.
        GameManager* running = Tintora::Scenes::BuildAppObject(false);
        EXPECT_EQ(running, GameManager::Instance.get());
    });
    Engine::SceneManager::LoadScene("GmTestA");
    Frame();
    GameManager* first = GameManager::Instance.get();
    ASSERT_TRUE(first);
    // Being moved to this scene is what keeps the object alive when GmTestB is loaded.
    EXPECT_EQ(first->gameObject()->scene(), Engine::SceneManager::DontDestroyOnLoadScene());
    // Played on its own, the catalogue is read before anything starts, and the consent step
    // completes without a form.
    EXPECT_TRUE(first->itemsData);
    EXPECT_TRUE(RunFramesUntil([] { return Tintora::Utils::GameSessionData::wasConsentCompleted; }));

    Engine::SceneManager::LoadScene("GmTestB");
    Frame();
    Frame();
    EXPECT_EQ(GameManager::Instance.get(), first);
    EXPECT_EQ(Engine::FindObjectsOfType<GameManager>(true).size(), 1u);

    // The copy is gone after the next frame, so its pointer is not used again; only the instance
    // and the object count are checked.
    GameManager* copy = MakeApp("Copy");
    Frame();
    EXPECT_EQ(GameManager::Instance.get(), first);
    EXPECT_EQ(Engine::FindObjectsOfType<GameManager>(true).size(), 1u);
    (void)copy;
}

}  // namespace

namespace {

// Follows a save from the colouring data to the app's catalogue: SaveCurrentData must reach
// app->itemsData through what the start scene connected, since the test itself joins nothing.
TEST_F(GameManagerFixture, TheStartScenesAppObjectKeepsTheByNumbersPercentageOfASave) {
    using namespace ByNumbersTest;
    Engine::Application::SetAuthoringEnvironment(true);
    Engine::SceneManager::Register("GmTestProgress", [](Engine::Scene&) { Tintora::Scenes::BuildAppObject(false); });
    Engine::SceneManager::LoadScene("GmTestProgress");
    Frame();
    GameManager* app = GameManager::Instance.get();
    ASSERT_TRUE(app && app->itemsData);

    // The static session data says which picture a save belongs to, so both values must be set
    // before the first save.
    Tintora::Utils::GameSessionData::CollectionId = 3;
    Tintora::Utils::GameSessionData::Item = std::make_shared<Tintora::Struct::Item>("fox_color");
    // Returns -1 when the picture has no entry, which keeps a missing save apart from one at 0
    // percent.
    auto progress = [app] {
        for (const Tintora::Struct::ColoredItem& c : app->itemsData->GetStartedItems())
            if (c.collectionId == 3 && c.itemName == "fox_color") return c.byNumbersProgress;
        return -1;
    };
    // Two layers with a colour each: painting the first leaves the picture unfinished, and
    // painting the second brings it to 100.
    Tintora::Coloring::ByNumbersData data(Layers({{kRed, 1}, {kGreen, 3}}),
                                          Tintora::Coloring::ByNumbersPaletteColors(2), -1, nullptr);
    data.SetColorById(0);
    ASSERT_TRUE(data.DoColorLayerId(0, {0.5f, 0.5f}));
    ASSERT_TRUE(data.SaveCurrentData());
    EXPECT_EQ(progress(), data.GetProgress());
    EXPECT_FALSE(app->itemsData->HasFinishedItem(3, "fox_color"));

    data.SetColorById(1);
    ASSERT_TRUE(data.DoColorLayerId(1, {2.5f, 0.5f}));
    ASSERT_TRUE(data.SaveCurrentData());
    EXPECT_EQ(progress(), 100);
    EXPECT_TRUE(app->itemsData->HasFinishedItem(3, "fox_color"));
    // The static picture and collection would otherwise outlive this test.
    Tintora::Utils::GameSessionData::Reset();
}

}  // namespace

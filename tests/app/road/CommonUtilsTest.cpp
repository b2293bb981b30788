// The small shared helpers beside the road, and the menu's review request after the first pass.
#include "RoadTestSupport.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Struct/SavedData.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/CommonStrings.hpp"
#include "app/game/GameManager.hpp"
#include "app/menu/dialogs/MenuDialogsManager.hpp"
#include "app/road/RemoteDataUpdater.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace Tintora;
using Menu::MenuDialogsManager;
using Utils::CommonUtils;

namespace {

// The name tells which element won when two scores are equal.
struct Scored {
    std::string name;
    float score;
};

}  // namespace

TEST(CommonUtilsTest, FindMaxValueKeepsTheFirstOfEqualMaximaAndTheFirstWhenNoneIsAboveZero) {
    auto score = [](const Scored& s) { return s.score; };
    EXPECT_EQ(CommonUtils::FindMaxValue(std::vector<Scored>{{"a", -1}, {"b", -3}}, score).name, "a");
    EXPECT_EQ(CommonUtils::FindMaxValue(std::vector<Scored>{{"a", 2}, {"b", 5}, {"c", 5}}, score).name, "b");
    EXPECT_EQ(CommonUtils::FindMaxValue(std::vector<Scored>{{"a", 0}, {"b", 0.5f}}, score).name, "b");
    // Caught by hand so that the message can be compared too. ADD_FAILURE is reached only when
    // nothing was thrown.
    try {
        CommonUtils::FindMaxValue(std::vector<Scored>{}, score);
        ADD_FAILURE() << "no error for an empty list";
    } catch (const std::invalid_argument& e) { EXPECT_STREQ(e.what(), "Empty list"); }
}

TEST(CommonUtilsTest, ColoursTrianglesAndSizes) {
    // Six digits carry no alpha, which then becomes 255. Text that cannot be read gives opaque
    // white, so a caller cannot tell it from a real "#FFFFFF".
    EXPECT_EQ(CommonUtils::ParseHtmlToColor32("#00FF00"), Engine::Color32(0, 255, 0, 255));
    EXPECT_EQ(CommonUtils::ParseHtmlToColor32(""), Engine::Color32(255, 255, 255, 255));
    EXPECT_EQ(CommonUtils::ParseHtmlToColor32("not a colour"), Engine::Color32(255, 255, 255, 255));
    EXPECT_TRUE(CommonUtils::EqualsWoAlpha({10, 20, 30, 0}, {10, 20, 30, 255}));
    EXPECT_FALSE(CommonUtils::EqualsWoAlpha({10, 20, 31, 255}, {10, 20, 30, 255}));
    // z is ignored; the order of the corners is not.
    EXPECT_FLOAT_EQ(CommonUtils::CalculateTriangleArea({0, 0, 5}, {4, 0, -2}, {0, 3, 9}), 6.0f);
    // The same 4 by 3 triangle with its last two corners swapped: the winding turns round, yet the
    // area stays +6 and not -6. Corners on one line give 0.
    EXPECT_FLOAT_EQ(CommonUtils::CalculateTriangleArea({0, 0, 0}, {0, 3, 0}, {4, 0, 0}), 6.0f);
    EXPECT_FLOAT_EQ(CommonUtils::CalculateTriangleArea({1, 1, 0}, {2, 2, 0}, {3, 3, 0}), 0.0f);

    // This test has no fixture, so it empties the world itself, before for what earlier tests left
    // and at the end for its own rect.
    Engine::World::Get().Shutdown();
    auto* rect = static_cast<Engine::UI::RectTransform*>(
        Engine::GameObject::CreateWith<Engine::UI::RectTransform>("Rect")->transform());
    rect->SetSizeDelta({10, 20});
    // Each helper changes one axis and must carry the other over: (10, 20) becomes (7, 20), then
    // (7, 9).
    CommonUtils::ChangeSizeDeltaX(rect, 7);
    EXPECT_EQ(rect->sizeDelta(), Engine::Vector2(7, 20));
    CommonUtils::ChangeSizeDeltaY(rect, 9);
    EXPECT_EQ(rect->sizeDelta(), Engine::Vector2(7, 9));
    // A null rect has to be accepted quietly; the check is simply that the test goes on.
    CommonUtils::ChangeSizeDeltaX(nullptr, 1);
    Engine::World::Get().Shutdown();
}

namespace {

// GoogleTest does not allow TEST and TEST_F under one suite name, so the tests that need the road
// fixture get a suite of their own.
class CommonUtilsFixture : public RoadTest::Fixture {};

}  // namespace

TEST_F(CommonUtilsFixture, BoostersStartFromFiveAndFreeModeIsTheCurrentPicturesState) {
    // A key never written counts as 5, so adding 2 stores 7. The second call starts from the
    // stored 7 and not from 5 again, which gives 4.
    CommonUtils::AddBoosters("HintsKey", 2);
    EXPECT_EQ(Engine::Prefs::GetInt("HintsKey"), 7);
    CommonUtils::AddBoosters("HintsKey", -3);
    EXPECT_EQ(Engine::Prefs::GetInt("HintsKey"), 4);

    auto catalogue = std::make_shared<Struct::Vindel::Categories>();
    catalogue->SetSavedData(std::make_shared<Struct::SavedData>());
    // The helper gets a function and asks it for the catalogue. The lambda's copy of the shared
    // pointer keeps the catalogue alive as long as the source is set.
    CommonUtils::SetCatalogueSource([catalogue] { return catalogue; });
    // IsFreeModeUnlocked takes no arguments: the collection and the item set here are what it
    // looks up, so both must match the pair unlocked below.
    Utils::GameSessionData::CollectionId = 3;
    Utils::GameSessionData::Item = std::make_shared<Struct::Item>("fox_color");
    EXPECT_FALSE(CommonUtils::IsFreeModeUnlocked());
    catalogue->SetItemFreeModeUnlocked(3, "fox_color");
    // Two false answers would also be equal, so the next line demands a true one.
    EXPECT_EQ(CommonUtils::IsFreeModeUnlocked(), catalogue->HasFreeMode(3, "fox_color"));
    EXPECT_TRUE(CommonUtils::IsFreeModeUnlocked());
}

namespace {

class MenuDialogsManagerTest : public RoadTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The config and the catalogue are set while the batch is open, so they are in place once
        // it ends.
        Engine::World::Get().BeginAwakeBatch();
        Engine::GameObject* go = Engine::GameObject::Create("GameManager");
        app = go->AddComponent<GameManager>();
        app->config = std::make_shared<Configs::GameConfig>();
        app->itemsData = std::make_shared<Struct::Vindel::Categories>();
        app->itemsData->SetSavedData(std::make_shared<Struct::SavedData>());
        app->itemsData->SetFreeModeProgressItem(1, "a_color", 10);
        app->itemsData->SetFreeModeProgressItem(1, "b_color", 10);
        // Made as a child of the GameManager object, so it goes inactive together with it below
        // and its event is raised only by the tests.
        updater =
            Engine::GameObject::Create("RemoteDataUpdater", go->transform())->AddComponent<Remote::RemoteDataUpdater>();
        app->remoteDataUpdater = updater;
        Engine::World::Get().EndAwakeBatch();
        // Awake but not started: the test's catalogue stays, no start-up runs.
        go->SetActive(false);
        app->config->sessionId = 3;
    }
    MenuDialogsManager* Make() {
        return Engine::GameObject::Create("MenuDialogsManager")->AddComponent<MenuDialogsManager>();
    }
    // The review request leaves the session number in the prefs, here the 3 from SetUp. The
    // default of -1 makes an unwritten key read as not asked.
    static bool Asked() { return Engine::Prefs::GetInt(Utils::CommonStrings::InAppReviewSessionKey, -1) == 3; }

    GameManager* app = nullptr;
    Remote::RemoteDataUpdater* updater = nullptr;
};

}  // namespace

TEST_F(MenuDialogsManagerTest, TheFirstPassOverTheSplashAsksNothing) {
    Make();
    updater->onFirstDataRecycled();
    // A full second is twice the delay of the request, so one that was merely late would still be
    // caught.
    RunFor(1.0);
    EXPECT_FALSE(Asked());
}

TEST_F(MenuDialogsManagerTest, AfterTheSplashTheReviewIsAskedForHalfASecondAfterTheFirstPass) {
    MenuDialogsManager* first = Make();
    // Held by Ref and not by a raw pointer, because this object is destroyed during the next frame
    // and the Ref can then be tested.
    Engine::Ref<MenuDialogsManager> second(Make());
    Frame();
    EXPECT_EQ(MenuDialogsManager::Instance.get(), first);
    EXPECT_FALSE(second) << "a second holder goes";

    Utils::GameSessionData::wasMenuLoaded = true;
    updater->onFirstDataRecycled();
    // The two runs bracket the half second: nothing after 0.4 s, asked by 0.6 s.
    RunFor(0.4);
    EXPECT_FALSE(Asked());
    RunFor(0.2);
    EXPECT_TRUE(Asked());

    // Gone with its scene: the event no longer reaches it.
    Engine::Destroy(first->gameObject());
    Frame();
    EXPECT_FALSE(MenuDialogsManager::Instance);
    // Zero also shows that the second holder left no subscription behind.
    EXPECT_EQ(updater->onFirstDataRecycled.Count(), 0u);
}

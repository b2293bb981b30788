#include "CoreTestSupport.hpp"

using namespace Engine;
using namespace CoreTest;

namespace {
void RegisterScenes() {
    SceneManager::Register("First", [](Scene&) {
        auto* keeper = GameObject::Create("Keeper");
        keeper->AddComponent<Recorder>();
        DontDestroyOnLoad(keeper);
        GameObject::Create("Local")->AddComponent<Recorder>();
    });
    SceneManager::Register("Menu", [](Scene&) { GameObject::Create("MenuRoot"); });
    SceneManager::Register("Coloring", [](Scene&) { GameObject::Create("ColoringRoot"); });
}
}  // namespace

TEST_F(CoreFixture, SingleLoadKeepsOnlySurvivors) {
    RegisterScenes();
    SceneManager::LoadScene("First");
    Frame();
    SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
    Frame();
    EXPECT_TRUE(SceneManager::IsLoaded("First"));
    EXPECT_TRUE(SceneManager::IsLoaded("Menu"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First") << "an additive load keeps the active scene";

    Ref<GameObject> keeper = SceneManager::DontDestroyOnLoadScene()->GetRootGameObjects().at(0);
    Ref<GameObject> local = SceneManager::GetSceneByName("First")->GetRootGameObjects().at(0);
    ASSERT_EQ(local->name(), "Local");

    std::vector<std::string> events;
    SceneManager::activeSceneChanged().Subscribe(
        [&](Scene*, Scene* now) { events.push_back("active:" + now->name()); });
    SceneManager::sceneLoaded().Subscribe([&](Scene* s, LoadSceneMode) { events.push_back("loaded:" + s->name()); });
    SceneManager::sceneUnloaded().Subscribe([&](Scene* s) { events.push_back("unloaded:" + s->name()); });

    SceneManager::LoadScene("Coloring");
    Frame();
    EXPECT_FALSE(local);
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(SceneManager::IsLoaded("First"));
    EXPECT_FALSE(SceneManager::IsLoaded("Menu"));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Coloring");
    EXPECT_EQ(events,
              (std::vector<std::string>{"unloaded:First", "unloaded:Menu", "active:Coloring", "loaded:Coloring"}));
    SceneManager::activeSceneChanged().Clear();
    SceneManager::sceneLoaded().Clear();
    SceneManager::sceneUnloaded().Clear();
}

TEST_F(CoreFixture, AsyncLoadReportsCompletionAndUnloadDestroysObjects) {
    RegisterScenes();
    auto op = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    bool completed = false;
    op->completed().Subscribe([&](AsyncOperation*) { completed = true; });
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::pendingCount(), 1);
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    Ref<GameObject> root = SceneManager::GetSceneByName("Menu")->GetRootGameObjects().at(0);
    SceneManager::UnloadScene("Menu");
    Frame();
    EXPECT_FALSE(root);
    EXPECT_FALSE(SceneManager::IsLoaded("Menu"));
}

TEST_F(CoreFixture, UnknownSceneIsAnErrorNotACrash) {
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    SceneManager::LoadScene("Nope");
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(CoreFixture, FindObjectOfTypeSeesSurvivorsAndSkipsInactive) {
    RegisterScenes();
    SceneManager::LoadScene("First");
    Frame();
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);
    SceneManager::GetSceneByName("First")->GetRootGameObjects().at(0)->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Recorder>()->gameObject()->name(), "Keeper");
}

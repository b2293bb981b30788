/*
 * Builds small scenes in code and compares the JSON from SceneDump::Text() with the expected tree.
 * Each test registers a scene under a name, loads it, steps the world once and then dumps. The
 * world is one shared object, so it is shut down after each test, or objects kept by
 * DontDestroyOnLoad would show up in the next dump.
 */
#include "engine/app/SceneDump.hpp"

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

using namespace Engine;
using Json = nlohmann::ordered_json;

namespace {

// Stands in for a transform that has a place on screen. Because ScreenRect returns true, the dump
// gives this object a "rect", where plain transforms get "world".
class ScreenBox : public Transform {
    ENGINE_COMPONENT(ScreenBox)
public:
    Rect box;
    bool ScreenRect(Rect& out) const override {
        out = box;
        return true;
    }
};

class Label : public Component {
    ENGINE_COMPONENT(Label)
public:
    std::string text;
    // A component that returns a value here adds the "text" field to its object's entry.
    std::optional<std::string> DumpText() const override { return text; }
};

class Keeper : public Component {
    ENGINE_COMPONENT(Keeper)
};

class SceneDumpTest : public ::testing::Test {
protected:
    // The height matters to the first test: the expected "rect" is measured from the top of a 960
    // high screen, so another size would change it.
    void SetUp() override { Screen::SetSize(540, 960); }
    void TearDown() override { World::Get().Shutdown(); }
};

}  // namespace

TEST_F(SceneDumpTest, LoadedScenesThenSurvivorsWithNamesStateAndPlacement) {
    SceneManager::Register("DumpMenu", [](Scene&) {
        GameObject* canvas = GameObject::CreateWith<ScreenBox>("Canvas");
        // Bottom-left origin inside the engine: 900..950 from the bottom is 10..60 from the top.
        static_cast<ScreenBox*>(canvas->transform())->box = Rect(10, 900, 100, 50);
        GameObject* title = GameObject::Create("Title", canvas->transform());
        title->AddComponent<Label>()->text = "Pick a picture";
        GameObject* hidden = GameObject::Create("Hidden", canvas->transform());
        GameObject::Create("Inner", hidden->transform());
        // Only Hidden is switched off, yet Inner is expected as inactive too: the dump reports the
        // state that results from the parents, not an object's own switch.
        hidden->SetActive(false);
        GameObject* cam = GameObject::Create("Camera");
        // 0.1f is not exactly 0.1. The comparison is exact, so the dump has to write the short
        // form 0.1 and not the widened 0.10000000149.
        cam->transform()->SetPosition({1.5f, -2.25f, 0.1f});
        GameObject* keeper = GameObject::Create("Keeper");
        keeper->AddComponent<Keeper>();
        DontDestroyOnLoad(keeper);
    });
    SceneManager::LoadScene("DumpMenu");
    World::Get().Step();

    // ordered_json compares keys in sequence, so this also fixes the order of the fields. Whole
    // numbers such as 0 still equal 0.0.
    Json expected = Json::parse(R"({"scenes":[
      {"name":"DumpMenu","roots":[
        {"name":"Canvas","active":true,"rect":[10,10,100,50],"components":["ScreenBox"],"children":[
          {"name":"Title","active":true,"world":[0,0,0],"components":["Transform","Label"],"text":"Pick a picture",
           "children":[]},
          {"name":"Hidden","active":false,"world":[0,0,0],"components":["Transform"],"children":[
            {"name":"Inner","active":false,"world":[0,0,0],"components":["Transform"],"children":[]}]}]},
        {"name":"Camera","active":true,"world":[1.5,-2.25,0.1],"components":["Transform"],"children":[]}]},
      {"name":"DontDestroyOnLoad","roots":[
        {"name":"Keeper","active":true,"world":[0,0,0],"components":["Transform","Keeper"],"children":[]}]}]})");
    Json actual = Json::parse(SceneDump::Text());
    EXPECT_EQ(actual, expected) << actual.dump(1);
}

TEST_F(SceneDumpTest, SurvivorsSceneIsThereWhenEmptyAndBadBytesDoNotStopTheDump) {
    SceneManager::Register("DumpBytes", [](Scene&) {
        // The byte 0xFF never occurs in valid UTF-8, so it cannot go into JSON as it is.
        GameObject::Create(
            std::string("Bad\xff"
                        "Name"));
    });
    SceneManager::LoadScene("DumpBytes");
    World::Get().Step();
    Json doc = Json::parse(SceneDump::Text());
    ASSERT_EQ(doc["scenes"].size(), 2u);
    EXPECT_EQ(doc["scenes"][1]["name"], "DontDestroyOnLoad");
    EXPECT_TRUE(doc["scenes"][1]["roots"].empty());
    // The one bad byte became the three bytes of U+FFFD, the replacement character, and the
    // letters around it were kept.
    EXPECT_EQ(doc["scenes"][0]["roots"][0]["name"], "Bad\xEF\xBF\xBDName");
}

// The back key's steps through the menu: open dialogs all at once, then the gallery panel,
// then the settings panel (silently), and only then a quit; nothing while a cover is up.
#include <gtest/gtest.h>

#include "MenuTestSupport.hpp"
#include "app/common/SceneTransitionManager.hpp"
#include "app/dialogs/DialogManager.hpp"
#include "app/menu/GalleryManager.hpp"
#include "app/menu/Settings/SettingsManager.hpp"
#include "app/menu/dialogs/SimpleDialog.hpp"
#include "app/scenes/NativeBackController.hpp"
#include "engine/app/AppEvents.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/BackKey.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace Engine;
using namespace Tintora;

namespace {

// Builds a small menu scene with two dialogs, a gallery, a settings panel and a cover, then sends
// back presses and checks which part reacts to each. The scene builder leaves its pointers in one
// shared record that the tests use to open and inspect the parts. A press is first offered to
// whoever has taken the key, and is raised as an app event only if nobody has. The back controller
// is created after the scene has loaded.
struct BackScene {
    Dialogs::DialogManager* first = nullptr;
    Dialogs::DialogManager* second = nullptr;
    GameObject* gallery = nullptr;
    Menu::SettingsManager* settings = nullptr;
    GameObject* cover = nullptr;
};
// The pointers belong to the loaded scene; each SetUp loads it again and overwrites them, so they
// must not be used before that.
BackScene built;

void BuildBackScene(Scene&) {
    auto dialog = [](const char* name) {
        GameObject* go = GameObject::CreateWith<UI::RectTransform>(name);
        auto* d = go->AddComponent<Dialogs::SimpleDialog>();
        // Dialogs start closed, and a test opens one by making its object active.
        go->SetActive(false);
        return d;
    };
    built.first = dialog("FirstDialog");
    built.second = dialog("SecondDialog");
    built.gallery = GameObject::Create("Gallery");
    built.gallery->AddComponent<Menu::GalleryManager>();
    GameObject* settings = GameObject::CreateWith<UI::RectTransform>("SettingsPanel");
    settings->SetActive(false);
    built.settings = settings->AddComponent<Menu::SettingsManager>();
    built.cover = GameObject::CreateWith<UI::RectTransform>("Transition");
    built.cover->AddComponent<Common::SceneTransitionManager>();
}

class BackKeySteps : public MenuTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The quit request outlives a test, so it is cleared both before and after; a leftover one
        // would make the quit checks pass or fail wrongly.
        Application::ClearQuitRequest();
        Dialogs::DialogManager::SetClickSound([this] { ++clicks; });
        SceneManager::Register("MenuScene", BuildBackScene);
        SceneManager::LoadScene("MenuScene");
        RunFrames(2);
        ASSERT_TRUE(SceneManager::IsLoaded("MenuScene"));
        GameObject* keeper = GameObject::Create("NativeBackController");
        DontDestroyOnLoad(keeper);
        keeper->AddComponent<Core::NativeBackController>();
        built.settings->clickSound = [this] { ++settingsClicks; };
        Frame();
    }
    void TearDown() override {
        // The static sound callback captures this fixture and must be dropped before the fixture
        // is destroyed.
        Dialogs::DialogManager::SetClickSound(nullptr);
        Application::ClearQuitRequest();
        Fixture::TearDown();
    }
    void Back() {
        // Follows the order of a real press: a taker that accepts the key keeps it from the app.
        if (!BackKey::OfferToTaker()) AppEvents::backPressed().Raise();
        // Gives the step ten frames to take effect before anything is checked.
        RunFrames(10);
    }
    int clicks = 0, settingsClicks = 0;
};

TEST_F(BackKeySteps, DialogsFirstThenTheGalleryThenTheSettingsThenAQuit) {
    built.first->gameObject()->SetActive(true);
    built.second->gameObject()->SetActive(true);
    built.settings->ShowSetting(false);
    Back();  // both dialogs in one press
    EXPECT_FALSE(built.first->gameObject()->activeSelf());
    EXPECT_FALSE(built.second->gameObject()->activeSelf());
    EXPECT_TRUE(built.gallery->activeSelf());
    EXPECT_TRUE(built.settings->gameObject()->activeSelf());
    Back();  // the gallery panel only, though the settings are open too
    EXPECT_FALSE(built.gallery->activeSelf());
    EXPECT_TRUE(built.settings->gameObject()->activeSelf());
    Back();  // the settings, with no click
    EXPECT_FALSE(built.settings->gameObject()->activeSelf());
    // Still zero at the end, so neither opening with false nor closing by the back key played the
    // click.
    EXPECT_EQ(settingsClicks, 0);
    EXPECT_FALSE(Application::quitRequested());
    // Nothing is left open by the fourth press, so this one asks to quit.
    Back();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(BackKeySteps, NothingHappensUnderTheCoverOrASystemScreen) {
    // With the gallery closed, and the dialogs and settings closed from the start, a press would
    // quit at once; only the cover can hold it back.
    built.gallery->SetActive(false);
    auto* cover = built.cover->GetComponent<Common::SceneTransitionManager>();
    ASSERT_FALSE(built.cover->activeSelf());  // hidden once started
    cover->ShowImageImmediate();
    Back();
    EXPECT_FALSE(Application::quitRequested());
    // The cover has to go first, so that the next press can be stopped by the taker alone.
    cover->HideImageImmediate();
    // A drawn system screen hears the key, and the app does not.
    int heard = 0;
    // Only the address of this variable matters: it identifies the taker, and Release must be
    // given the same one.
    int token = 0;
    BackKey::Take(&token, [&] { ++heard; });
    Back();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(Application::quitRequested());
    BackKey::Release(&token);
    // The same press now quits, which shows that the two before it were really held back.
    Back();
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace

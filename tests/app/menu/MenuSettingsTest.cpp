// The settings panel built as the menu builds it: which clicks are heard, how the switches
// animate, and what a link that cannot be opened says.
#include <gtest/gtest.h>

#include "MenuTestSupport.hpp"
#include "app/core/Configs/AudioConfig.hpp"
#include "app/menu/Settings/SettingsManager.hpp"
#include "app/menu/Settings/SettingsToggle.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Tintora;
using namespace Tintora::Menu;

namespace {

// Drives the settings panel of a freshly built menu by calling its click handlers directly, then
// checks what the user would notice: clicks heard, saved switches, knob positions and the toast.
// The fixture points the panel at its own audio and game configs and replaces the click sound with
// a counter. This wiring comes before ShowSetting(true), so the opening click is already counted
// and each test starts with clicks at 1.
class MenuSettings : public MenuTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        audio.InitSoundConfig();
        UseCatalogue(MenuTest::FixtureCatalogue());
        BuildMenu();
        settings = FindObjectOfType<SettingsManager>(true);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use settings
        // without a null check.
        ASSERT_TRUE(settings);
        settings->audioConfig = &audio;
        settings->gameConfig = &config;
        settings->clickSound = [this] { ++clicks; };
        settings->ShowSetting(true);
        Frame();
    }
    float KnobX(SettingsToggle* t) { return t->circle->anchoredPosition().x; }

    Configs::AudioConfig audio;
    SettingsManager* settings = nullptr;
    int clicks = 0;
};

TEST_F(MenuSettings, SwitchingSoundsOffIsSilentAndOnIsHeard) {
    EXPECT_EQ(clicks, 1);  // the panel's own button
    settings->OnSoundClick();
    EXPECT_FALSE(audio.soundOn);
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(Prefs::GetInt("SoundKey", -1), 0);
    EXPECT_EQ(clicks, 1);
    settings->OnMusicClick();  // with sounds off no click is heard anywhere
    EXPECT_EQ(clicks, 1);
    // The state after the switch decides: turning sounds back on is heard, so the count goes from
    // 1 to 2.
    settings->OnSoundClick();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Prefs::GetInt("SoundKey", -1), 1);
    settings->OnVibroClick();
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(Prefs::GetInt("VibroKey", -1), 0);
    // Closing by the back key is silent; by the close button it is heard.
    settings->CloseSettings(false);
    EXPECT_EQ(clicks, 3);
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    // Reopened without a click, so the step from 3 to 4 belongs to the close button alone.
    settings->ShowSetting(false);
    settings->CloseSettings(true);
    EXPECT_EQ(clicks, 4);
}

TEST_F(MenuSettings, ASecondClickWhileTheSwitchMovesAnimatesToTheNewState) {
    SettingsToggle* music = settings->music.get();
    // The switch must start on, or the knob would travel the other way and the bounds below would
    // not hold.
    ASSERT_TRUE(music && music->state());
    EXPECT_FLOAT_EQ(KnobX(music), music->_activeCirclePosition);
    settings->OnMusicClick();
    RunFrames(5);  // under a quarter of a second
    const float between = KnobX(music);
    EXPECT_LT(between, music->_activeCirclePosition);
    EXPECT_GT(between, music->_inactiveCirclePosition);
    // Clicked while the knob is still between its ends; two flips bring the state, the knob and
    // the saved value back to on.
    settings->OnMusicClick();
    RunFrames(30);
    EXPECT_TRUE(music->state());
    EXPECT_FLOAT_EQ(KnobX(music), music->_activeCirclePosition);
    EXPECT_EQ(music->face->color(), music->_activeColor);
    EXPECT_EQ(Prefs::GetInt("MusicKey", -1), 1);
    EXPECT_TRUE(audio.musicOn);
}

TEST_F(MenuSettings, APrivacyLinkThatCannotOpenSaysSoInAToast) {
    config.appData.commonPrivacyPolicy = "https://tintora.invalid/privacy";
    std::string asked;
    settings->openUrl = [&](const std::string& url) {
        asked = url;
        return false;
    };
    settings->OnPrivacyPolicyClick();
    EXPECT_EQ(asked, "https://tintora.invalid/privacy");
    EXPECT_EQ(settings->toastText->text(), "The link could not be opened.");
    RunFrames(20);
    EXPECT_GT(settings->toastGroup->alpha, 0.9f);
    // The toast has to fade out fully here, or its remains would spoil the check after the second
    // click.
    RunFrames(200);
    EXPECT_LT(settings->toastGroup->alpha, 0.01f);
    // An opened link shows nothing.
    settings->openUrl = [](const std::string&) { return true; };
    settings->OnPrivacyPolicyClick();
    // The same 20 frames took the failed link's toast above 0.9, so a toast started by this click
    // would show by now.
    RunFrames(20);
    EXPECT_LT(settings->toastGroup->alpha, 0.01f);
}

}  // namespace

// Effect sounds: which ones play, and when the colouring screen keeps them quiet.
#include "ManagersTestSupport.hpp"
#include "app/core/Configs/AudioConfig.hpp"
#include "app/core/Configs/ConfigLoader.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"

using Tintora::Configs::AudioConfig;

TEST(AudioConfigFileTest, EveryShippedClipLoads) {
    AudioConfig config;
    ASSERT_TRUE(Tintora::Configs::ConfigLoader::Load("audio.json", config));
    std::vector<std::string> files = {config.click,      config.win,   config.startColoring,
                                      config.backToMenu, config.magic, config.menuMusicClip};
    // The two lists are joined to the single clips so that one loop checks every file by the same
    // rules.
    files.insert(files.end(), config.colorComplete.begin(), config.colorComplete.end());
    files.insert(files.end(), config.musicClips.begin(), config.musicClips.end());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        auto clip = config.Clip(file);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->isLoaded());
        EXPECT_GT(clip->length(), 0.0f);
        EXPECT_EQ(config.Clip(file), clip) << "loaded once";
    }
    // No fixture stands behind this test, so it shuts the audio system down itself.
    Engine::AudioSystem::Shutdown();
}

namespace {

class SoundsTest : public ManagersTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        ASSERT_TRUE(Tintora::Configs::ConfigLoader::Load("audio.json", config));
        // Follows Load, as it works on the config that Load has filled.
        config.InitSoundConfig();
        Engine::GameObject* go = Engine::GameObject::Create("SoundsVibroManager");
        source = go->AddComponent<Engine::AudioSource>();
        sounds = go->AddComponent<Tintora::Core::SoundsVibroManager>();
        sounds->config = &config;
        sounds->audioSource = source;
        sounds->gameConfig = &game;
    }
    // The manager gets the addresses of these two, so they are members and outlive the test body.
    // A test can also change the clip lists after SetUp and the manager sees the change.
    AudioConfig config;
    Tintora::Configs::GameConfig game;
    Engine::AudioSource* source = nullptr;
    Tintora::Core::SoundsVibroManager* sounds = nullptr;
};

}  // namespace

TEST_F(SoundsTest, ColourCompleteNeverRepeatsWithTwoClipsAndRepeatsWithOne) {
    config.colorComplete = {"audio/fill.ogg", "audio/success.ogg"};
    std::string previous;
    for (int i = 0; i < 12; ++i) {
        sounds->PlayColorComplete();
        // With two clips this means strict alternation. In the first round previous is empty, so
        // the check also shows that a name was recorded at all.
        EXPECT_NE(config._prevClipName, previous) << "at " << i;
        previous = config._prevClipName;
    }
    config.colorComplete = {"audio/fill.ogg"};
    // Cleared because the loop above may have left "fill" behind, which would satisfy the last
    // expectation without a sound being played.
    config._prevClipName.clear();
    for (int i = 0; i < 3; ++i) sounds->PlayColorComplete();
    // The recorded name has neither folder nor extension: "audio/fill.ogg" becomes "fill".
    EXPECT_EQ(config._prevClipName, "fill");
}

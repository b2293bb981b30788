// Which music plays where, with the shipped clips: the menu clip in the menu, the colouring
// list in the colouring screen (one clip repeats, two alternate, none is silence).
#include "ManagersTestSupport.hpp"
#include "app/core/Configs/AudioConfig.hpp"
#include "app/core/Configs/ConfigLoader.hpp"
#include "app/core/Core/MusicManager.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"

using Tintora::Configs::AudioConfig;
using Tintora::Core::MusicManager;

namespace {

class MusicManagerTest : public ManagersTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        ASSERT_TRUE(Tintora::Configs::ConfigLoader::Load("audio.json", config));
        config.InitSoundConfig();
        Engine::GameObject* go = Engine::GameObject::Create("MusicManager");
        source = go->AddComponent<Engine::AudioSource>();
        music = go->AddComponent<MusicManager>();
        music->config = &config;
        music->audioSource = source;
    }
    // Runs `seconds` of game time and returns each clip the player was given, in order. The
    // player's clip is taken away after each, so a clip that follows itself shows too.
    std::vector<std::string> Picks(double seconds) {
        std::vector<std::string> picks;
        for (double t = 0; t < seconds; t += 0.25) {
            Frame(0.25);
            if (source->clip()) {
                EXPECT_TRUE(source->clip()->isLoaded()) << source->clip()->path();
                picks.push_back(source->clip()->name());
                source->SetClip(nullptr);
            }
        }
        return picks;
    }

    AudioConfig config;
    Engine::AudioSource* source = nullptr;
    MusicManager* music = nullptr;
};

}  // namespace

TEST_F(MusicManagerTest, ColouringClipsOneRepeatsTwoAlternateNoneIsSilent) {
    struct Case {
        std::vector<std::string> clips;
        size_t picks;  // clip changes in 100 s
    };
    for (const Case& c :
         {Case{{"audio/coloring_1.ogg"}, 4}, Case{{"audio/coloring_1.ogg", "audio/coloring_2.ogg"}, 4}, Case{{}, 0}}) {
        SCOPED_TRACE(c.clips.size());
        config.musicClips = c.clips;
        music->lastIndex = -1;
        music->PlayMusicClipIfNeeded(false);
        const std::vector<std::string> picks = Picks(100.0);
        ASSERT_EQ(picks.size(), c.picks);
        for (size_t i = 1; i < picks.size(); ++i) {
            if (c.clips.size() == 1) {
                EXPECT_EQ(picks[i], "coloring_1");
            } else {
                EXPECT_NE(picks[i], picks[i - 1]) << "at " << i;
            }
        }
        EXPECT_EQ(music->musicIsPlaying, !c.clips.empty());
        music->ToggleMusic(false);
    }
}

TEST_F(MusicManagerTest, MenuClipAfterTheFadeOutAndAtFullVolume) {
    music->PlayMusicClipIfNeeded(true);
    Frame(0.25);
    EXPECT_EQ(source->clip(), nullptr) << "the old music fades out first";
    RunFor(1.5);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "menu_1");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
}

TEST_F(MusicManagerTest, MusicOffPlaysNothingUntilToggledOnForTheCurrentScreen) {
    config.musicOn = false;
    music->PlayMusicClipIfNeeded(false);
    RunFor(2.0);
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(music->musicIsPlaying);

    config.musicOn = true;
    music->ToggleMusic(true);
    RunFor(1.0);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name().rfind("coloring_", 0), 0u) << source->clip()->name();

    music->StartFadeOutMusic(0.5f);
    RunFor(1.0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(music->musicIsPlaying);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
}

/*
 * Drives AudioSource components on the running mixer and compares their answers with what
 * SDL_mixer itself reports. The mixer has a single music stream, held by the source that played
 * last, while one-shots go to separate channels. Source volumes from 0 to 1 map to mixer volumes
 * from 0 to 128. Fades move only when a test runs frames on the virtual clock, so their values can
 * be worked out exactly.
 */
#include <SDL_mixer.h>

#include <memory>

#include "AudioTestSupport.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"

using Engine::AudioClip;
using Engine::AudioSource;

namespace {

// Passing -1 asks for the volume without changing it.
int MixerMusicVolume() { return Mix_VolumeMusic(-1); }

class SourceTest : public AudioTest::AudioFixture {
protected:
    void SetUp() override {
        // The base goes first because File() needs the temp folder it creates.
        AudioFixture::SetUp();
        AudioTest::WriteWav(File("tune.wav"), 3.0f, 22050, 330.0f);
        AudioTest::WriteWav(File("beep.wav"), 2.0f, 22050, 880.0f);
        tune = AudioClip::Load(File("tune.wav"));
        beep = AudioClip::Load(File("beep.wav"));
        ASSERT_TRUE(tune->isLoaded());
        ASSERT_TRUE(beep->isLoaded());
        music = Engine::GameObject::Create("Music")->AddComponent<AudioSource>();
        music->SetClip(tune);
        music->SetLoop(true);
    }
    void TearDown() override {
        // The clips are let go while the mixer is still open; the base class closes it afterwards.
        tune.reset();
        beep.reset();
        AudioFixture::TearDown();
    }

    std::shared_ptr<AudioClip> tune, beep;
    // Not owned: the game object holds the component, and shutting down the world destroys both.
    AudioSource* music = nullptr;
};

TEST_F(SourceTest, PlayStopPauseDriveTheMusicStream) {
    music->SetVolume(0.5f);
    EXPECT_FALSE(music->isPlaying());
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    // 0.5 of 128.
    EXPECT_EQ(MixerMusicVolume(), 64);
    EXPECT_GE(music->time(), 0.0f);
    EXPECT_LT(music->time(), tune->length());

    music->Pause();
    // A paused source does not count as playing, although the mixer keeps its stream ready for
    // UnPause.
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(Mix_PausedMusic());
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());

    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(music->time(), 0.0f);

    // Disabling the component stops it too.
    music->Play();
    music->SetEnabled(false);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SourceTest, OneMusicStreamAtATime) {
    auto* other = Engine::GameObject::Create("Other")->AddComponent<AudioSource>();
    other->SetClip(beep);
    other->SetVolume(0.25f);
    music->Play();
    // Taking the stream stops the first source without any call on it.
    other->Play();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    // 0.25 of 128, so the new owner's volume is applied as well.
    EXPECT_EQ(MixerMusicVolume(), 32);
    // The source that lost the stream no longer touches it.
    music->SetVolume(1.0f);
    music->Stop();
    EXPECT_TRUE(other->isPlaying());
    EXPECT_EQ(MixerMusicVolume(), 32);
    // Nor does a new clip on the owner leave the old one playing.
    other->SetClip(tune);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SourceTest, FadesFollowTheFrameClock) {
    music->Play();
    ASSERT_EQ(MixerMusicVolume(), 128);

    music->FadeOut(1.0f);
    // 30 frames of 1/60 s are half of the one-second fade, hence 0.5 and a mixer volume near 64.
    Frames(30);
    EXPECT_NEAR(music->volume(), 0.5f, 0.02f);
    EXPECT_NEAR(MixerMusicVolume(), 64, 3);
    EXPECT_TRUE(music->isPlaying());
    // 61 frames in all, one more than the fade needs, so rounding in the summed frame times cannot
    // leave it unfinished.
    Frames(31);
    EXPECT_EQ(music->volume(), 0.0f);
    EXPECT_FALSE(music->isPlaying());  // fading out ends in a stop

    // Starts a stopped source again from volume 0 and rises to 0.8. After 15 frames, 0.25 of 0.5
    // s, it stands at 0.4.
    music->FadeIn(0.5f, 0.8f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(MixerMusicVolume(), 0);
    Frames(15);
    EXPECT_NEAR(music->volume(), 0.4f, 0.02f);
    Frames(16);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
    // 0.8 of 128 is 102.4, cut to 102.
    EXPECT_EQ(MixerMusicVolume(), 102);

    // A fade with a completion step, stopped half-way: the volume stays where it was.
    bool completed = false;
    music->FadeTo(0.0f, 0.5f).OnComplete([&] { completed = true; });
    Frames(15);
    // Returns how many fades it ended; the earlier ones had finished, so only this one is left.
    // Ending it skips the completion step.
    EXPECT_EQ(music->KillFades(), 1);
    Frames(30);
    EXPECT_FALSE(completed);
    EXPECT_NEAR(music->volume(), 0.4f, 0.02f);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SourceTest, FadeOfADestroyedSourceDoesNothing) {
    music->Play();
    music->FadeOut(0.5f);
    Frames(5);
    // Destroyed 5 frames into a 30-frame fade. The 60 frames that follow run well past its end, so
    // a tween that still reached for the source would show itself.
    Engine::DestroyImmediate(music->gameObject());
    EXPECT_FALSE(Mix_PlayingMusic());
    Frames(60);
    EXPECT_EQ(Engine::Tweens::TotalPlaying(), 0);
}

TEST_F(SourceTest, OneShotsPlayOnChannelsWithTheirVolume) {
    auto* effects = Engine::GameObject::Create("Effects")->AddComponent<AudioSource>();
    effects->SetVolume(0.8f);
    music->Play();
    int channel = effects->PlayOneShot(beep, 0.5f);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Mix_Playing(channel));
    EXPECT_EQ(Mix_GetChunk(channel), beep->chunk());
    EXPECT_EQ(Mix_Volume(channel, -1), 51);  // 0.8 × 0.5 of 128
    EXPECT_FALSE(effects->isPlaying());      // effects are not the music
    EXPECT_TRUE(music->isPlaying());

    effects->SetVolume(0.5f);
    // The one-shot keeps its own factor of 0.5 and follows its source while it sounds: 0.5 × 0.5
    // of 128 is 32.
    EXPECT_EQ(Mix_Volume(channel, -1), 32);

    // More sounds than channels: each still plays, an old one gives way.
    const int channels = Mix_AllocateChannels(-1);
    // The beep lasts two seconds and no frames run here, so the channels fill up and the last
    // rounds have to take one over from an older sound.
    for (int i = 0; i < channels + 4; ++i) {
        int c = effects->PlayOneShot(beep);
        ASSERT_GE(c, 0);
        ASSERT_LT(c, channels);
        EXPECT_EQ(Mix_Playing(c), 1);
    }
    // With -1 the mixer counts all busy channels, so this says that each one is in use.
    EXPECT_EQ(Mix_Playing(-1), channels);

    effects->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(music->isPlaying());  // stopping the effects leaves the music
}

}  // namespace

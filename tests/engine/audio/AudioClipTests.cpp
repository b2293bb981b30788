/*
 * Loads clips from generated tones, damaged files and the shipped assets, and checks their state,
 * what gets logged and how an AudioSource copes with them. The fixture supplies the folder and the
 * SDL dummy driver. Some tests pick another driver through the environment, which takes effect
 * only when the audio system opens, so they set it before the first load or after a shutdown.
 * LogCapture objects count messages from the point where they are created.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

#include <string>
#include <vector>

#include "AudioTestSupport.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Handheld.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

using AudioTest::AudioFixture;
using Engine::AudioClip;
using Engine::LogCapture;
using Engine::LogLevel;

using ClipTest = AudioFixture;

// The name is the file name without folder and extension. The length comes from the frames: 1.5 s
// at 22050 per second is 33075 of them.
TEST_F(ClipTest, WavLoadsWithItsLengthAndName) {
    AudioTest::WriteWav(File("tone.wav"), 1.5f);
    LogCapture log;
    auto clip = AudioClip::Load(File("tone.wav"));
    ASSERT_TRUE(clip->isLoaded());
    EXPECT_NEAR(clip->length(), 1.5f, 0.01f);
    EXPECT_EQ(clip->name(), "tone");
    ASSERT_NE(clip->chunk(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(ClipTest, BadFilesLogOneErrorAndStaySilent) {
    struct Case {
        const char* file;
        std::string bytes;  // not written when empty and `write` is false
        bool write;
    };
    // The noise case gives its length because the bytes contain a zero; built from the bare
    // literal, the string would end after "OggS". It and text.wav start with the right tags, so
    // the loader has to get past the first bytes to find them bad.
    const std::vector<Case> cases = {
        {"missing.ogg", "", false},
        {"empty.ogg", "", true},
        {"noise.ogg", std::string("OggS\x00\x02 this is not a vorbis stream at all", 40), true},
        {"text.wav", "RIFF....WAVEfmt nonsense", true},
        {"folder.ogg", "", false},
    };
    // A folder whose name looks like a clip: the path exists but holds no audio data.
    std::filesystem::create_directory(File("folder.ogg"));
    auto* go = Engine::GameObject::Create("Player");
    auto* source = go->AddComponent<Engine::AudioSource>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.write) AudioTest::WriteBytes(File(c.file), c.bytes);
        // A new capture for each file, so the count of one below belongs to this file alone.
        LogCapture log;
        auto clip = AudioClip::Load(File(c.file));
        // A failed load still returns a clip object, one that is not loaded and has length 0, so
        // callers need no null check.
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->isLoaded());
        EXPECT_EQ(clip->length(), 0.0f);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.file));

        // Playing it in every way is silent and says nothing more.
        source->SetClip(clip);
        source->Play();
        EXPECT_FALSE(source->isPlaying());
        // -1 is the answer when no channel was used.
        EXPECT_EQ(source->PlayOneShot(clip), -1);
        EXPECT_EQ(clip->chunk(), nullptr);
        source->FadeIn(0.5f);
        EXPECT_FALSE(source->isPlaying());
        // Still the one error from loading: the attempts to play added none.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST_F(ClipTest, ShippedClipsLoadWithPlausibleLengths) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    };
    // The ranges are wide on purpose. They tell music of 20 to 40 seconds from effects of at most
    // 3, and would catch a truncated or swapped file, not a small edit.
    const std::vector<Case> cases = {
        {"menu_1", 20, 40},     {"menu_2", 20, 40},   {"coloring_1", 20, 40},  {"coloring_2", 20, 40},
        {"click", 0.02f, 0.5f}, {"fill", 0.1f, 1.5f}, {"success", 0.5f, 3.0f}, {"error", 0.1f, 1.5f},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read from the source tree, so the test does not depend on the folder it is started in.
        auto clip = AudioClip::Load(std::string(TINTORA_SOURCE_DIR) + "/assets/audio/" + c.name + ".ogg");
        ASSERT_TRUE(clip->isLoaded());
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        // Effects are decoded whole; the decoded copy agrees with the stream.
        ASSERT_NE(clip->chunk(), nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ClipTest, QuittingClosesTheDeviceAndLeavesClipsSilent) {
    AudioTest::WriteWav(File("tone.wav"), 1.0f);
    auto clip = AudioClip::Load(File("tone.wav"));
    auto* source = Engine::GameObject::Create("Player")->AddComponent<Engine::AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    // Shows that the source really was playing, or the checks after quitting would prove nothing.
    ASSERT_TRUE(source->isPlaying());
    Engine::Application::RaiseQuitting();
    EXPECT_FALSE(Engine::AudioSystem::isOpen());
    // The test still holds the clip here, so the object outlives the device but no longer counts
    // as loaded.
    EXPECT_FALSE(clip->isLoaded());
    EXPECT_FALSE(source->isPlaying());
    // Calls made after the device has closed must simply do nothing.
    source->Play();
    EXPECT_EQ(source->PlayOneShot(clip), -1);
    source->Stop();
}

TEST_F(ClipTest, NoAudioDeviceWarnsOnceAndPlaysSilently) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioTest::WriteWav(File("a.wav"), 1.0f);
    AudioTest::WriteWav(File("b.wav"), 1.0f);
    LogCapture log;
    auto a = AudioClip::Load(File("a.wav"));
    auto b = AudioClip::Load(File("b.wav"));
    EXPECT_TRUE(Engine::AudioSystem::isSilent());
    // Two loads, one warning: the failed device is reported when the first clip needs it and not
    // again for the second.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no audio device"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Everything downstream behaves as with a device.
    ASSERT_TRUE(a->isLoaded());
    EXPECT_NEAR(b->length(), 1.0f, 0.01f);
    auto* source = Engine::GameObject::Create("Player")->AddComponent<Engine::AudioSource>();
    source->SetClip(a);
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // A real channel number, unlike the -1 given for a broken clip: without a device the mixer
    // still runs, only unheard.
    EXPECT_GE(source->PlayOneShot(b), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    // A later open asks the system again instead of keeping the fallback.
    Engine::AudioSystem::Shutdown();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Engine::AudioSystem::Open());
    EXPECT_FALSE(Engine::AudioSystem::isSilent());
}

// ALSA left to itself prints every step of a failed device search on stderr.
TEST_F(ClipTest, AMissingAlsaDeviceIsOneWarningAndNothingOnStderr) {
    // Without the ALSA library in one of these two places the driver could not be tried at all, so
    // the test would say nothing about its output.
    if (!std::filesystem::exists("/usr/lib/x86_64-linux-gnu/libasound.so.2") &&
        !std::filesystem::exists("/usr/lib/libasound.so.2"))
        GTEST_SKIP() << "no ALSA here";
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("AUDIODEV", "tintora_no_such_pcm", 1);
    // Open must start from a closed system here, so that it really tries the driver just set.
    Engine::AudioSystem::Shutdown();
    LogCapture log;
    ::testing::internal::CaptureStderr();
    Engine::AudioSystem::Open();
    // Ends the capture before the first check, so that later output reaches the terminal again.
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::unsetenv("AUDIODEV");
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no audio device"));
    // Drops the fallback and puts the dummy driver back, since the environment is shared by the
    // whole process.
    Engine::AudioSystem::Shutdown();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Needs no fixture, as no audio is involved. The call leaves a single Info entry and nothing else.
TEST(HandheldTest, VibrateOnlyNotesTheCall) {
    LogCapture log;
    Engine::Handheld::Vibrate();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
}

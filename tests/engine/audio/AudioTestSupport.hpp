#pragma once
// A fresh temp folder, virtual clock, tween module and audio device per test. The device is
// SDL's dummy driver, so the mixer really runs but nothing is heard.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Time.hpp"

namespace AudioTest {

// A 16-bit mono sine tone.
void WriteWav(const std::string& path, float seconds, int sampleRate = 22050, float frequency = 440.0f);
void WriteBytes(const std::string& path, const std::string& bytes);

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // One whole frame on the virtual clock.
    void Frame(double seconds = 1.0 / 60.0);
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    std::string File(const std::string& name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
    std::shared_ptr<Engine::VirtualClock> clock_;
};

}  // namespace AudioTest

/*
 * Writes test sounds byte by byte and brings the engine's global state to a known start for each
 * test. Frame moves time by hand: the clock first, then the frame, then the world, so that
 * components see the new time when they are stepped.
 */
#include "AudioTestSupport.hpp"

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tweens.hpp"

namespace AudioTest {

namespace {
// WAV numbers are stored low byte first; writing them by shifts gives the same file on any
// machine.
void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
}  // namespace

void WriteWav(const std::string& path, float seconds, int sampleRate, float frequency) {
    const uint32_t frames = static_cast<uint32_t>(seconds * static_cast<float>(sampleRate));
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        // The peak is 0.3 × 32767, about 9830, well inside 16 bits.
        double v = 0.3 * std::sin(2.0 * M_PI * frequency * i / sampleRate);
        Put16(data, static_cast<uint16_t>(static_cast<int16_t>(v * 32767)));
    }
    std::string out = "RIFF";
    // 36 is what follows this field besides the samples: 4 for "WAVE", 24 for the format chunk and
    // 8 for the data chunk's header.
    Put32(out, static_cast<uint32_t>(36 + data.size()));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second, at two bytes a frame.
    Put32(out, static_cast<uint32_t>(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, static_cast<uint32_t>(data.size()));
    out += data;
    WriteBytes(path, out);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void AudioFixture::SetUp() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "tintora-audio-XXXXXX").string();
    // mkdtemp writes the final name into its argument, so it needs a writable, zero-terminated
    // copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    ASSERT_NE(::mkdtemp(buf.data()), nullptr);
    folder_ = buf.data();
    Engine::Tweens::Reset();
    Engine::World::Get().Shutdown();
    clock_ = std::make_shared<Engine::VirtualClock>();
    Engine::Time::Reset(clock_);
    Engine::Time::BeginFrame();
}

void AudioFixture::TearDown() {
    // Objects go first, while the tweens and the mixer they may use still exist.
    Engine::World::Get().Shutdown();
    Engine::Tweens::Reset();
    Engine::AudioSystem::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void AudioFixture::Frame(double seconds) {
    clock_->Advance(seconds);
    Engine::Time::BeginFrame();
    Engine::World::Get().Step();
}

}  // namespace AudioTest

/*
 * Loads a sound as a mixer stream and decodes a second, in-memory copy on demand. Load returns a
 * clip object even on failure, so callers test isLoaded rather than the pointer. Each clip is
 * registered with AudioSystem from construction to destruction, which lets Shutdown release mixer
 * data while clips are still held elsewhere.
 */
#include "engine/audio/AudioClip.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <system_error>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"

namespace Engine {

namespace {

// Loaded chunks are in the device's format, so the length follows from its spec. At 44100 Hz,
// 16-bit stereo, a frame takes 4 bytes and 176400 bytes last 1 second.
float ChunkSeconds(const Mix_Chunk* chunk) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return 0.0f;
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (bytesPerFrame <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(chunk->alen) / bytesPerFrame / freq);
}

}  // namespace

AudioClip::AudioClip(std::string path) : path_(std::move(path)) {
    name_ = std::filesystem::path(path_).stem().string();
    AudioSystem::RegisterClip(this);
}

AudioClip::~AudioClip() {
    Unload();
    AudioSystem::UnregisterClip(this);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::shared_ptr<AudioClip> clip(new AudioClip(path));
    // Without any device there is nothing to decode for; Open has said so already.
    if (!AudioSystem::Open()) return clip;

    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        LogError("Audio: cannot load \"" + path + "\": no such file");
        return clip;
    }
    clip->music_ = Mix_LoadMUS(path.c_str());
    if (!clip->music_) {
        LogError("Audio: cannot load \"" + path + "\": " + Mix_GetError());
        return clip;
    }
    double seconds = Mix_MusicDuration(clip->music_);
    if (seconds > 0.0) {
        clip->length_ = static_cast<float>(seconds);
    } else {
        // The stream cannot tell its length; the decoded copy can.
        clip->length_ = ChunkSeconds(clip->chunk());
    }
    return clip;
}

Mix_Chunk* AudioClip::chunk() {
    // A failed decode is remembered, so later calls neither retry nor log again. After Unload
    // music_ is null, which also prevents a new decode.
    if (chunk_ || chunkFailed_ || !music_) return chunk_;
    chunk_ = Mix_LoadWAV(path_.c_str());
    if (!chunk_) {
        chunkFailed_ = true;
        LogError("Audio: cannot decode \"" + path_ + "\": " + Mix_GetError());
    }
    return chunk_;
}

void AudioClip::Unload() {
    // AudioSystem::Shutdown calls this before it closes the device, so freeing is always safe.
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
    // Cleared because the destructor calls Unload again after a Shutdown.
    chunk_ = nullptr;
    music_ = nullptr;
}

}  // namespace Engine

#pragma once
// A sound file (OGG Vorbis or WAV). It is opened as a stream for music; the fully decoded
// copy that sound effects need is made on first use. A missing or broken file logs one error
// and gives a clip that plays nothing.
#include <memory>
#include <string>

struct _Mix_Music;
struct Mix_Chunk;

namespace Engine {

class AudioClip {
public:
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without folder and extension.
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // Seconds; 0 for a clip that did not load.
    float length() const { return length_; }
    bool isLoaded() const { return music_ != nullptr; }

    // --- used by AudioSource and AudioSystem ---
    _Mix_Music* music() const { return music_; }
    // Null when the file cannot be decoded (logged once).
    Mix_Chunk* chunk();
    void Unload();

private:
    explicit AudioClip(std::string path);

    std::string path_;
    std::string name_;
    float length_ = 0.0f;
    _Mix_Music* music_ = nullptr;
    Mix_Chunk* chunk_ = nullptr;
    bool chunkFailed_ = false;
};

}  // namespace Engine

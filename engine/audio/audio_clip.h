#pragma once
// A sound loaded by resource path ("Sounds/sfx_wood"): WAV or OGG. Its length and format are always read
// (from the headers alone, so a run without a mixer reads no samples);
// the samples are decoded for playing (an SDL2_mixer chunk) only while a mixer is open, on first use if the
// clip was loaded before the mixer opened.

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class AudioClip {
  public:
    static constexpr std::array<std::string_view, 2> kExtensions{".wav", ".ogg"};
    /// nullptr with an error line naming the file when it is not a readable WAV or OGG.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::filesystem::path& file);
    /// A clip with no samples, `seconds` long (tests and placeholders).
    static std::shared_ptr<AudioClip> Silent(std::string name, float seconds);
    AudioClip() = default;
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The file name without extension ("sfx_wood").
    std::string name;
    std::filesystem::path path;
    float length = 0;  ///< seconds
    int frequency = 0, channels = 0;

    /// The decoded samples for the open mixer, decoded now if need be; nullptr without a mixer or a file.
    Mix_Chunk* chunk();

  private:
    Mix_Chunk* chunk_ = nullptr;
    bool chunkFailed_ = false;
};

}  // namespace engine

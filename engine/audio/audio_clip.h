#pragma once
// A sound loaded by resource path ("Sounds/sfx_wood"): WAV or OGG. Its length and format are always read
// (from the headers alone, so a run without a mixer reads no samples). While a mixer is open a WAV is
// decoded whole for playing (an SDL2_mixer chunk, at load or on first use if the clip was loaded before the
// mixer opened); an OGG (music) is streamed from its file while it plays, so only its headers are read
// until then.

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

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

    /// Whether the clip plays streamed from its file (compressed music) rather than from decoded samples.
    bool streamed() const { return path.extension() == ".ogg"; }
    /// The decoded samples for the open mixer, decoded now if need be; nullptr without a mixer or a file.
    Mix_Chunk* chunk();
    /// The open mixer's stream of the file, opened on first use; nullptr without a mixer or a file.
    Mix_Music* music();

  private:
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    bool chunkFailed_ = false, musicFailed_ = false;
};

}  // namespace engine

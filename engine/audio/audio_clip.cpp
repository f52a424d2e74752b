#include "engine/audio/audio_clip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/log/debug_log.h"

namespace engine {
namespace {

bool MixerOpen() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

uint64_t ReadLittle(const uint8_t* p, int bytes) {
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

// Reads the format from a WAV header through SDL (which checks the whole file).
bool ReadWav(const std::filesystem::path& file, AudioClip& clip, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) {
        error = SDL_GetError();
        return false;
    }
    SDL_FreeWAV(buffer);
    int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0) {
        error = "no sample format";
        return false;
    }
    clip.frequency = spec.freq;
    clip.channels = spec.channels;
    clip.length = static_cast<float>(bytes / frameBytes) / static_cast<float>(spec.freq);
    return true;
}

// An Ogg Vorbis stream: the rate from the identification header of the first page, the length from the
// granule position (samples) of the last page.
bool ReadOgg(const std::filesystem::path& file, AudioClip& clip, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 28 || std::memcmp(data.data(), "OggS", 4) != 0) {
        error = "not an Ogg stream";
        return false;
    }
    size_t packet = 27 + data[26];
    if (data.size() < packet + 16 || data[packet] != 1 || std::memcmp(&data[packet + 1], "vorbis", 6) != 0) {
        error = "no Vorbis identification header";
        return false;
    }
    clip.channels = data[packet + 11];
    clip.frequency = static_cast<int>(ReadLittle(&data[packet + 12], 4));
    int64_t samples = -1;
    for (size_t i = data.size() - 14; i > 0; --i) {
        if (std::memcmp(&data[i], "OggS", 4) == 0) {
            samples = static_cast<int64_t>(ReadLittle(&data[i + 6], 8));
            break;
        }
    }
    if (clip.frequency <= 0 || clip.channels <= 0 || samples < 0) {
        error = "bad Vorbis header or no final page";
        return false;
    }
    clip.length = static_cast<float>(samples) / static_cast<float>(clip.frequency);
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& file) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.stem().string();
    clip->path = file;
    std::string error;
    bool ogg = file.extension() == ".ogg";
    if (!(ogg ? ReadOgg(file, *clip, error) : ReadWav(file, *clip, error))) {
        Debug::LogError("sound unreadable: " + file.string() + " (" + error + ")");
        return nullptr;
    }
    if (MixerOpen() && !clip->chunk()) return nullptr;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = seconds;
    return clip;
}

Mix_Chunk* AudioClip::chunk() {
    if (chunk_ || chunkFailed_ || path.empty() || !MixerOpen()) return chunk_;
    chunk_ = Mix_LoadWAV(path.c_str());
    if (!chunk_) {
        chunkFailed_ = true;  // said once, not on every play
        Debug::LogError("sound undecodable: " + path.string() + " (" + Mix_GetError() + ")");
    }
    return chunk_;
}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

}  // namespace engine

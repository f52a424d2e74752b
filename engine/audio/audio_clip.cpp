#include "engine/audio/audio_clip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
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

// The format from a WAV's chunks, read from the header and never the samples: RIFF/WAVE, a "fmt " chunk
// of PCM or float samples, and a "data" chunk the file holds whole.
bool ReadWav(const std::filesystem::path& file, AudioClip& clip, std::string& error) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const auto size = static_cast<uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
    in.seekg(0);
    uint8_t riff[12] = {};
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "not a Waveform file: no RIFF WAVE header";
        return false;
    }
    int format = 0, channels = 0, frequency = 0, bits = 0;
    for (uint64_t at = 12; at + 8 <= size;) {
        uint8_t chunk[24] = {};
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
        const uint64_t bytes = ReadLittle(chunk + 4, 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && bytes >= 16 &&
            in.read(reinterpret_cast<char*>(chunk + 8), 16)) {
            format = static_cast<int>(ReadLittle(chunk + 8, 2));
            channels = static_cast<int>(ReadLittle(chunk + 10, 2));
            frequency = static_cast<int>(ReadLittle(chunk + 12, 4));
            bits = static_cast<int>(ReadLittle(chunk + 22, 2));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            const int frameBytes = bits / 8 * channels;
            if ((format != 1 && format != 3) || frequency <= 0 || frameBytes <= 0) {
                error = "no sample format before the samples";
                return false;
            }
            if (at + 8 + bytes > size) {
                error = "the samples are cut short";
                return false;
            }
            clip.frequency = frequency;
            clip.channels = channels;
            clip.length = static_cast<float>(bytes / frameBytes) / static_cast<float>(frequency);
            return true;
        }
        at += 8 + bytes + (bytes & 1);  // chunks are padded to even sizes
    }
    error = "no samples";
    return false;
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

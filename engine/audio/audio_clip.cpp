/*
 * Learns a sound's rate, channels and length from a few bytes of its file, so a clip has its
 * length even with no mixer open. LoadFromFile sends streamed clips to the Ogg reader and the
 * others to the WAV reader. Decoding is separate: chunk() and music() ask the mixer on first use,
 * keep the result for the clip's life and remember a failure so it is not tried again.
 */
#include "engine/audio/audio_clip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/mixer_library.h"
#include "engine/log/debug_log.h"

namespace engine {
namespace {

// A loaded library is not enough: QuerySpec gives 0 until the audio device has been opened, and
// decoding needs the device's format.
bool MixerOpen() {
    const MixerLibrary* mix = MixerIfOpened();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return mix && mix->QuerySpec(&frequency, &format, &channels) != 0;
}

// Goes from the last byte, the most significant, so the result is the same on any host: 44 AC 00
// 00 gives 0xAC44, or 44100. At most 8 bytes fit.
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
    // Opened at its end, the file's position is its size. A file that did not open gives -1,
    // clamped to 0, and the header read below then fails.
    const auto size = static_cast<uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
    in.seekg(0);
    uint8_t riff[12] = {};
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "not a Waveform file: no RIFF WAVE header";
        return false;
    }
    int format = 0, channels = 0, frequency = 0, bits = 0;
    // Starts after the 12-byte RIFF header and goes on while a chunk's 8-byte header still fits.
    // The 64-bit offset cannot wrap on a large 32-bit chunk size.
    for (uint64_t at = 12; at + 8 <= size;) {
        uint8_t chunk[24] = {};
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
        const uint64_t bytes = ReadLittle(chunk + 4, 4);
        // Only the 16 bytes common to the format chunks are read; a longer chunk's extra bytes are
        // passed over by the step at the end of the loop.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && bytes >= 16 &&
            in.read(reinterpret_cast<char*>(chunk + 8), 16)) {
            format = static_cast<int>(ReadLittle(chunk + 8, 2));
            channels = static_cast<int>(ReadLittle(chunk + 10, 2));
            frequency = static_cast<int>(ReadLittle(chunk + 12, 4));
            bits = static_cast<int>(ReadLittle(chunk + 22, 2));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // One sample for each channel: 16-bit stereo gives 4. Still 0 if no format chunk came
            // first, which the next test refuses.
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
            // Whole frames over the rate: 176400 bytes at 4 a frame are 44100 frames, 1 second at
            // 44100 Hz.
            clip.length = static_cast<float>(bytes / frameBytes) / static_cast<float>(frequency);
            return true;
        }
        at += 8 + bytes + (bytes & 1);  // chunks are padded to even sizes
    }
    error = "no samples";
    return false;
}

// An Ogg Vorbis stream: the rate from the identification header of the first page, the length from the
// granule position (samples) of the last page. Only the head and the tail are read: a page is at most
// kMaxOggPage bytes, so the last one starts within that many of the end; most last pages are far shorter, so
// a short tail is tried first.
constexpr uint64_t kShortOggTail = 8192, kMaxOggPage = 27 + 255 + 255 * 255;

// Returns fewer bytes than asked when the file ends early, so callers check the size. Clearing the
// stream's state lets the next seek work after such a short read.
std::vector<uint8_t> ReadBytes(std::ifstream& in, uint64_t at, uint64_t count) {
    std::vector<uint8_t> bytes(count);
    in.seekg(static_cast<std::streamoff>(at));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    in.clear();
    return bytes;
}

bool ReadOgg(const std::filesystem::path& file, AudioClip& clip, std::string& error) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const auto size = static_cast<uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
    // Room for the fixed page header, the largest segment table and the 30-byte identification
    // packet.
    const std::vector<uint8_t> head = ReadBytes(in, 0, std::min<uint64_t>(size, 27 + 255 + 30));
    if (head.size() < 28 || std::memcmp(head.data(), "OggS", 4) != 0) {
        error = "not an Ogg stream";
        return false;
    }
    // Byte 26 counts the segment table's entries, one byte each, and the packet follows the table:
    // with one entry it starts at 28.
    size_t packet = 27 + head[26];
    // The 16 bytes reach to the end of the rate field, so the reads below stay inside the head.
    if (head.size() < packet + 16 || head[packet] != 1 || std::memcmp(&head[packet + 1], "vorbis", 6) != 0) {
        error = "no Vorbis identification header";
        return false;
    }
    clip.channels = head[packet + 11];
    clip.frequency = static_cast<int>(ReadLittle(&head[packet + 12], 4));
    int64_t samples = -1;
    for (uint64_t want : {kShortOggTail, kMaxOggPage}) {
        const uint64_t tailStart = size > want ? size - want : 0;
        const std::vector<uint8_t> tail = ReadBytes(in, tailStart, size - tailStart);
        const uint64_t end = tailStart + tail.size();
        // Searches backwards so that the first match is the last page. Starting 14 bytes before
        // the end leaves room for the mark and the granule position, and stopping at 0 keeps the
        // unsigned offset from wrapping.
        for (uint64_t at = end >= tailStart + 14 ? end - 14 : 0; at > 0 && at >= tailStart; --at) {
            const uint8_t* page = &tail[at - tailStart];
            if (std::memcmp(page, "OggS", 4) == 0) {
                samples = static_cast<int64_t>(ReadLittle(page + 6, 8));
                break;
            }
        }
        // A tail that starts at 0 was the whole file, as with one of 5000 bytes, so a longer one
        // would find nothing more.
        if (samples >= 0 || tailStart == 0) break;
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
    if (!(clip->streamed() ? ReadOgg(file, *clip, error) : ReadWav(file, *clip, error))) {
        Debug::LogError("sound unreadable: " + file.string() + " (" + error + ")");
        return nullptr;
    }
    // With the mixer open, a WAV is decoded now, so one it cannot decode fails to load instead of
    // failing at its first play. Otherwise chunk() decodes it later.
    if (!clip->streamed() && MixerOpen() && !clip->chunk()) return nullptr;
    return clip;
}

// Has no path, so chunk() and music() never go to the mixer for it; only its name and length are
// set.
std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = seconds;
    return clip;
}

Mix_Chunk* AudioClip::chunk() {
    // A mixer that is not open yet is not recorded as a failure, so a later call tries again once
    // it is.
    if (chunk_ || chunkFailed_ || path.empty() || !MixerOpen()) return chunk_;
    // The final 1 hands the file handle to the mixer to close.
    chunk_ = MixerIfOpened()->LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk_) {
        chunkFailed_ = true;  // said once, not on every play
        Debug::LogError("sound undecodable: " + path.string() + " (" + Mix_GetError() + ")");
    }
    return chunk_;
}

Mix_Music* AudioClip::music() {
    // Follows the same rules as chunk(), with its own failure flag.
    if (music_ || musicFailed_ || path.empty() || !MixerOpen()) return music_;
    music_ = MixerIfOpened()->LoadMUS(path.c_str());
    if (!music_) {
        musicFailed_ = true;  // said once, then silence
        Debug::LogError("music unplayable: " + path.string() + " (" + Mix_GetError() + ")");
    }
    return music_;
}

// The clip owns both handles, so pointers got from chunk() and music() must not outlive it.
AudioClip::~AudioClip() {
    // Either exists only once the mixer was opened.
    if (chunk_) MixerIfOpened()->FreeChunk(chunk_);
    if (music_) MixerIfOpened()->FreeMusic(music_);
}

}  // namespace engine

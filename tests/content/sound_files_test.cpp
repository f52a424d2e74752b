#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/audio/audio_clip.h"
#include "engine/resources/resources.h"
#include "tests/content/content_names.h"

namespace {

// A sound's samples as the game hears them: a WAV's own, or music decoded from its Ogg Vorbis.
struct Wav {
    int format = 0;  ///< 1 for PCM; 0 for Vorbis
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> samples;
};

uint32_t Le(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A RIFF reader for what the generator writes: it walks the chunks, so a file with extra chunks still reads.
std::optional<Wav> ReadWav(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    Wav wav;
    bool have_format = false;
    bool have_data = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        size_t size = Le(bytes, at + 4, 4);
        if (at + 8 + size > bytes.size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<int>(Le(bytes, at + 8, 2));
            wav.channels = static_cast<int>(Le(bytes, at + 10, 2));
            wav.rate = static_cast<int>(Le(bytes, at + 12, 4));
            wav.bits = static_cast<int>(Le(bytes, at + 22, 2));
            have_format = true;
        } else if (id == "data" && have_format && wav.bits == 16) {
            for (size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<int16_t>(Le(bytes, at + 8 + i, 2)));
            have_data = true;
        }
        at += 8 + size + (size & 1);
    }
    if (!have_format || !have_data) return std::nullopt;
    return wav;
}

double Db(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-9) / 32768.0);
}

// Longest run of samples quieter than -60 dBFS, in seconds.
double LongestQuiet(const Wav& wav) {
    size_t run = 0;
    size_t longest = 0;
    for (int16_t s : wav.samples) {
        run = std::abs(s) < 33 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return static_cast<double>(longest) / wav.rate;
}

// The mixer opened as the sounds are made (44.1 kHz, mono, 16-bit) decodes an Ogg without converting it.
bool OpenMonoMixer() {
    static const bool open = [] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0)
            return false;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        return Mix_QuerySpec(&rate, &format, &channels) != 0 && rate == 44100 && channels == 1 &&
               format == AUDIO_S16SYS;
    }();
    return open;
}

// Rate and channels from the Vorbis header, the way the game reads them; samples from the mixer's decoder.
std::optional<Wav> ReadOgg(const std::string& file) {
    auto clip = engine::AudioClip::LoadFromFile(file);
    if (!clip || !OpenMonoMixer()) return std::nullopt;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return std::nullopt;
    Wav wav;
    wav.channels = clip->channels;
    wav.rate = clip->frequency;
    wav.bits = 16;
    const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
    wav.samples.assign(pcm, pcm + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    return wav;
}

std::optional<Wav> Read(const std::string& name) {
    auto file = engine::Resources::Resolve(name, engine::AudioClip::kExtensions);
    if (!file) return std::nullopt;
    return file->extension() == ".ogg" ? ReadOgg(file->string()) : ReadWav(file->string());
}

}  // namespace

TEST(SoundFiles, EveryFileDecodesAsMono16BitAt44100) {
    for (const std::string& name : content_names::Sounds()) {
        auto wav = Read(name);
        ASSERT_TRUE(wav.has_value()) << name << " does not decode";
        EXPECT_EQ(wav->format, content_names::IsMusic(name) ? 0 : 1) << name;
        EXPECT_EQ(wav->channels, 1) << name;
        EXPECT_EQ(wav->rate, 44100) << name;
        EXPECT_EQ(wav->bits, 16) << name;
    }
}

TEST(SoundFiles, EverySoundIsAudibleAndDoesNotClip) {
    for (const std::string& name : content_names::Sounds()) {
        auto wav = Read(name);
        ASSERT_TRUE(wav.has_value()) << name;
        ASSERT_GT(wav->samples.size(), 2000u) << name << " is too short to hear";
        double peak = 0;
        double sum = 0;
        for (int16_t s : wav->samples) {
            peak = std::max(peak, std::abs(static_cast<double>(s)));
            sum += static_cast<double>(s) * s;
        }
        double rms = std::sqrt(sum / static_cast<double>(wav->samples.size()));
        EXPECT_LT(Db(peak), -0.5) << name << " peaks at " << Db(peak) << " dBFS";
        EXPECT_GT(Db(peak), -12.0) << name << " is too quiet";
        EXPECT_GT(Db(rms), -40.0) << name << " is nearly silent";
        // A sound starts at once and has no dead stretch where it is meant to sound.
        double opening = 0;
        for (size_t i = 0; i < static_cast<size_t>(wav->rate / 50) && i < wav->samples.size(); ++i)
            opening = std::max(opening, std::abs(static_cast<double>(wav->samples[i])));
        EXPECT_GT(Db(opening), -40.0) << name << " starts late";
        EXPECT_LT(LongestQuiet(*wav), content_names::IsMusic(name) ? 0.5 : 0.25) << name << " has a gap";
    }
}

TEST(SoundFiles, MusicLoopsWithoutAClickAtTheSeam) {
    for (const std::string& name : content_names::Sounds()) {
        if (!content_names::IsMusic(name)) continue;
        auto wav = Read(name);
        ASSERT_TRUE(wav.has_value()) << name;
        double seconds = static_cast<double>(wav->samples.size()) / wav->rate;
        EXPECT_GE(seconds, 20.0) << name;
        EXPECT_LE(seconds, 40.0) << name;
        // The jump from the last sample back to the first is no larger than the steps inside the track.
        int largest_step = 0;
        for (size_t i = 1; i < wav->samples.size(); ++i)
            largest_step = std::max(largest_step, std::abs(wav->samples[i] - wav->samples[i - 1]));
        int seam = std::abs(wav->samples.front() - wav->samples.back());
        EXPECT_LE(seam, largest_step) << name;
        EXPECT_LT(seam, 3000) << name;
    }
}

// The shipped Ogg against the WAV it was encoded from (kept by the content build): the same length to the
// sample, the same loudness, and what the encoder changed far below the music.
TEST(SoundFiles, EncodedMusicIsItsSource) {
    const std::filesystem::path sources = engine::Resources::root().parent_path() / "content-work/sound";
    for (const std::string& name : content_names::Sounds()) {
        if (!content_names::IsMusic(name)) continue;
        auto source = ReadWav((sources / (name + ".wav")).string());
        auto encoded = Read(name);
        ASSERT_TRUE(source.has_value()) << name << " has no source in " << sources;
        ASSERT_TRUE(encoded.has_value()) << name;
        ASSERT_EQ(encoded->samples.size(), source->samples.size()) << name;
        double signal = 0, decoded = 0, error = 0;
        for (size_t i = 0; i < source->samples.size(); ++i) {
            double a = source->samples[i], b = encoded->samples[i];
            signal += a * a;
            decoded += b * b;
            error += (a - b) * (a - b);
        }
        EXPECT_NEAR(10 * std::log10(decoded / signal), 0.0, 0.5) << name << " changed loudness";
        EXPECT_LT(10 * std::log10(error / signal), -20.0) << name << " is not its source";
    }
}

TEST(SoundFiles, NoTwoSoundsAreTheSame) {
    std::map<std::vector<int16_t>, std::string> seen;
    for (const std::string& name : content_names::Sounds()) {
        auto wav = Read(name);
        ASSERT_TRUE(wav.has_value()) << name;
        auto [at, added] = seen.emplace(wav->samples, name);
        EXPECT_TRUE(added) << name << " is the same sound as " << at->second;
    }
}

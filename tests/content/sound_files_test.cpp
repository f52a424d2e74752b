#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/resources.h"
#include "tests/content/content_names.h"

namespace {

struct Wav {
    int format = 0;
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

std::string FileOf(const std::string& name) {
    const std::array<std::string_view, 1> wav = {".wav"};
    auto file = engine::Resources::Resolve(name, wav);
    return file ? file->string() : std::string();
}

}  // namespace

TEST(SoundFiles, EveryFileDecodesAsMono16BitAt44100) {
    for (const std::string& name : content_names::Sounds()) {
        auto wav = ReadWav(FileOf(name));
        ASSERT_TRUE(wav.has_value()) << name << " does not decode";
        EXPECT_EQ(wav->format, 1) << name;
        EXPECT_EQ(wav->channels, 1) << name;
        EXPECT_EQ(wav->rate, 44100) << name;
        EXPECT_EQ(wav->bits, 16) << name;
    }
}

TEST(SoundFiles, EverySoundIsAudibleAndDoesNotClip) {
    for (const std::string& name : content_names::Sounds()) {
        auto wav = ReadWav(FileOf(name));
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
        auto wav = ReadWav(FileOf(name));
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

TEST(SoundFiles, NoTwoSoundsAreTheSame) {
    std::map<std::vector<int16_t>, std::string> seen;
    for (const std::string& name : content_names::Sounds()) {
        auto wav = ReadWav(FileOf(name));
        ASSERT_TRUE(wav.has_value()) << name;
        auto [at, added] = seen.emplace(wav->samples, name);
        EXPECT_TRUE(added) << name << " is the same sound as " << at->second;
    }
}

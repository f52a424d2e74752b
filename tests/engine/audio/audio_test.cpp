/*
 * Tests audio from clip files up to playback, building small WAV and Ogg files in memory so that
 * lengths and faults are known exactly. The fixture points Resources at a temporary folder and
 * runs a headless driver, whose null back end records plays, one-shots and stops as events. The
 * mixer tests swap in a real SDL_mixer back end instead. Those must end in a fixed order: sources
 * drop their clips, the cache is cleared, and the back end goes last.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <SDL2/SDL_mixer.h>
#include "engine/app/headless_driver.h"
#include "engine/app/runtime.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_audio_backend.h"
#include "engine/log/debug_log.h"
#include "engine/resources/resources.h"
#include "engine/time/time.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace {

// Writes the lowest byte first, as both file formats require. 22050 is 0x5622, so four bytes of it
// come out as 22 56 00 00.
void PutLittle(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void PutText(std::vector<uint8_t>& out, const char* text) {
    // Copies the characters without the closing zero, since the tags in these formats have a fixed
    // length.
    out.insert(out.end(), text, text + std::char_traits<char>::length(text));
}

/// 16-bit mono PCM of silence, `seconds` long at 22050 Hz.
std::vector<uint8_t> Wav(float seconds) {
    // Two bytes to a sample: half a second is 11025 samples and 22050 bytes of data.
    uint32_t samples = static_cast<uint32_t>(seconds * 22050), data = samples * 2;
    std::vector<uint8_t> out;
    PutText(out, "RIFF");
    // This size leaves out the first 8 bytes of the file, so a 44-byte header counts as 36.
    PutLittle(out, 36 + data, 4);
    PutText(out, "WAVEfmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);  // PCM
    PutLittle(out, 1, 2);  // mono
    PutLittle(out, 22050, 4);
    // Bytes per second, then below it bytes per sample frame and bits per sample; the three must
    // agree with 16-bit mono.
    PutLittle(out, 22050 * 2, 4);
    PutLittle(out, 2, 2);
    PutLittle(out, 16, 2);
    PutText(out, "data");
    PutLittle(out, data, 4);
    out.resize(out.size() + data, 0);
    return out;
}

/// Two Ogg pages: the Vorbis identification header, then a last page whose granule says `samples`, holding
/// one packet of `lastPacket` bytes (at most 255 x 255).
std::vector<uint8_t> Ogg(uint32_t rate, uint64_t samples, size_t lastPacket = 20) {
    // Appends one page: a 27-byte header, the lacing table, then the packet. The granule is the
    // position in samples reached at the end of the page.
    auto page = [](std::vector<uint8_t>& out, uint64_t granule, const std::vector<uint8_t>& packet) {
        PutText(out, "OggS");
        out.push_back(0);
        out.push_back(0);
        PutLittle(out, granule, 8);
        PutLittle(out, 1, 4);  // serial
        PutLittle(out, 0, 4);  // sequence
        PutLittle(out, 0, 4);  // checksum (not checked here)
        // Ogg gives a packet's size as a run of 255s closed by a smaller value, which may be 0.
        // 40000 bytes become 156 entries of 255 and a last one of 220, 157 in all.
        std::vector<uint8_t> lacing(packet.size() / 255, 255);
        lacing.push_back(static_cast<uint8_t>(packet.size() % 255));
        out.push_back(static_cast<uint8_t>(lacing.size()));
        out.insert(out.end(), lacing.begin(), lacing.end());
        out.insert(out.end(), packet.begin(), packet.end());
    };
    // The identification header: type 1, the word "vorbis", a version of 0, two channels and the
    // sample rate. Zeros fill the remaining fields up to the full 30 bytes.
    std::vector<uint8_t> id{1};
    PutText(id, "vorbis");
    PutLittle(id, 0, 4);
    id.push_back(2);
    PutLittle(id, rate, 4);
    id.resize(30, 0);
    std::vector<uint8_t> out;
    page(out, 0, id);
    // The clip's length follows from this page's granule divided by the rate: 132300 samples at
    // 44100 Hz make 3 s.
    page(out, samples, std::vector<uint8_t>(lastPacket, 0));
    return out;
}

class AudioTest : public ::testing::Test {
  protected:
    // Members are initialised before this body runs, so `built` has already saved the old root
    // when it is replaced.
    AudioTest() { Resources::SetRoot(dir.path()); }
    ~AudioTest() override { Resources::SetRoot(built); }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::filesystem::path file = std::filesystem::path(dir.path()) / name;
        // Names carry a subfolder such as Sounds, which the stream would not create by itself.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    AudioSource& MakeSource() { return GameObject::Create("speaker").AddComponent<AudioSource>(); }

    /// A music track of the built content, as the game ships it.
    void CopyBuiltMusic(const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(dir.path()) / "Music");
        std::filesystem::copy_file(built / "Music/game_1.ogg", std::filesystem::path(dir.path()) / name);
    }

    // Must stay a member initialiser: read any later, it would hold the temporary folder, and the
    // destructor would restore the wrong root.
    const std::filesystem::path built = Resources::root();
    testsupport::TempDir dir;
    Runtime runtime;
    HeadlessDriver driver;
};

TEST_F(AudioTest, ClipsLoadByPathWithTheirLength) {
    Write("Sounds/tick.wav", Wav(0.5f));
    Write("Music/loop.ogg", Ogg(44100, 44100 * 3));
    // Only an Ogg's head and tail are read: the last page is found however far the stream runs.
    std::vector<uint8_t> longer = Ogg(48000, 48000 * 90);
    // The first page takes 27 + 1 + 30 = 58 bytes, so the zeros go between the two pages. They
    // push the last page 300000 bytes away from the header.
    longer.insert(longer.begin() + 58, 300000, 0);
    Write("Music/long.ogg", longer);
    // The last page is 27 + 157 + 40000 = 40184 bytes long, so its header lies that far before the
    // end of the file, and the search from the end has to reach back to it.
    Write("Music/big_last_page.ogg", Ogg(44100, 44100 * 7, 40000));
    auto tick = Resources::Load<AudioClip>("Sounds/tick");
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick->name, "tick");
    EXPECT_NEAR(tick->length, 0.5f, 1e-3f);
    EXPECT_EQ(tick->frequency, 22050);
    auto loop = Resources::Load<AudioClip>("Music/loop");
    ASSERT_TRUE(loop);
    EXPECT_NEAR(loop->length, 3.0f, 1e-3f);
    EXPECT_EQ(loop->channels, 2);
    // The Ogg clip is streamed and the WAV clip is not, which decides how the mixer tests below
    // see them played.
    EXPECT_TRUE(loop->streamed());
    EXPECT_FALSE(tick->streamed());
    auto longClip = Resources::Load<AudioClip>("Music/long");
    ASSERT_TRUE(longClip);
    EXPECT_NEAR(longClip->length, 90.0f, 1e-3f);
    auto bigLastPage = Resources::Load<AudioClip>("Music/big_last_page");
    ASSERT_TRUE(bigLastPage);
    EXPECT_NEAR(bigLastPage->length, 7.0f, 1e-3f);
}

TEST_F(AudioTest, MissingOrBrokenClipsYieldNull) {
    std::vector<uint8_t> truncated = Wav(0.5f);
    // Ends 10 bytes into the 16-byte format block, so even the header is incomplete.
    truncated.resize(30);
    std::vector<uint8_t> cutSamples = Wav(0.5f);
    // Keeps the 44-byte header and only 56 of the 22050 data bytes it promises.
    cutSamples.resize(100);
    std::vector<uint8_t> notOgg = Ogg(44100, 100);
    // Byte 28 follows the 27-byte page header and its single lacing entry, so this changes the
    // packet's type from 1 to 9.
    notOgg[28] = 9;  // not an identification header
    struct Case {
        const char* path;
        std::vector<uint8_t> bytes;
        bool logsError;
    };
    // A missing file gives null without an error, since asking for one is not a fault in the
    // content. A file that is there but cannot be read is logged.
    const Case cases[] = {
        {"Sounds/absent", {}, false},
        {"Sounds/truncated", truncated, true},
        {"Sounds/cut_samples", cutSamples, true},
        {"Sounds/text", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}, true},
        {"Sounds/bad_ogg", notOgg, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string file = std::string(c.path) + (std::string(c.path) == "Sounds/bad_ogg" ? ".ogg" : ".wav");
        // An empty list stands for no file at all, so nothing is written for the absent clip.
        if (!c.bytes.empty()) Write(file, c.bytes);
        MemoryLog log;
        EXPECT_EQ(Resources::Load<AudioClip>(c.path), nullptr);
        // Compares both ways: the broken files must be named with their extension, and the absent
        // one must not be.
        EXPECT_EQ(log.Contains(LogLevel::Error, file), c.logsError);
    }
}

TEST_F(AudioTest, NullBackEndRecordsPlaysOneShotsAndStops) {
    // Silent clips have a name and a length but need no file, which is enough for the null back
    // end.
    auto music = AudioClip::Silent("menu_1", 20);
    auto click = AudioClip::Silent("sfx_button", 0.2f);
    AudioSource& source = MakeSource();
    std::vector<AudioEvent> reported;
    // Captures a local list by reference, so it is cleared again before the list goes out of
    // scope.
    AudioSystem::Instance().onEvent = [&](const AudioEvent& e) { reported.push_back(e); };

    source.clip = music;
    source.loop = true;
    source.SetVolume(0.8f);
    source.Play();
    driver.Advance(0.5f);
    source.PlayOneShot(click, 0.5f);
    // Playing no clip is ignored, which is why three events are expected from four calls after the
    // clock starts counting Play.
    source.PlayOneShot(nullptr);
    source.Stop();
    AudioSystem::Instance().onEvent = nullptr;

    const auto& events = driver.audio().events;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, AudioEvent::Kind::Play);
    EXPECT_EQ(events[0].clip, "menu_1");
    EXPECT_TRUE(events[0].loop);
    EXPECT_FLOAT_EQ(events[0].volume, 0.8f);
    EXPECT_EQ(events[0].time, 0);
    EXPECT_EQ(events[1].kind, AudioEvent::Kind::OneShot);
    EXPECT_EQ(events[1].clip, "sfx_button");
    // A one-shot's own volume is multiplied by the source's: 0.5 x 0.8 = 0.4.
    EXPECT_FLOAT_EQ(events[1].volume, 0.4f);
    EXPECT_NEAR(events[1].time, 0.5, 0.02);
    EXPECT_EQ(events[2].kind, AudioEvent::Kind::Stop);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(reported.size(), events.size());
}

TEST_F(AudioTest, PlayingEndsAfterTheClipOnTheUnscaledClock) {
    AudioSource& source = MakeSource();
    source.clip = AudioClip::Silent("sfx_wood", 0.5f);
    source.Play();
    Time::SetTimeScale(0);  // sounds go on while the game is paused
    // The clip lasts 0.5 s: still playing at 0.45, over at 0.55. With the time scale at 0 only the
    // unscaled clock can bring this about.
    driver.Advance(0.45f);
    EXPECT_TRUE(source.isPlaying());
    driver.Advance(0.1f);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.Play();
    // Ten times the clip's length, so a loop that ended after one round would be noticed.
    driver.Advance(5);
    EXPECT_TRUE(source.isPlaying());
    source.gameObject().SetActive(false);  // disabling stops it
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(driver.audio().events.back().kind, AudioEvent::Kind::Stop);
}

TEST_F(AudioTest, VolumeChangesReachTheVoice) {
    AudioSource& source = MakeSource();
    source.clip = AudioClip::Silent("game_1", 30);
    source.Play();
    source.SetVolume(0.25f);
    // The last event is the Play, and its voice number identifies the sound whose volume is asked
    // for.
    EXPECT_FLOAT_EQ(driver.audio().volume(driver.audio().events.back().voice), 0.25f);
    source.SetVolume(3);
    // Volumes above 1 are cut to 1.
    EXPECT_FLOAT_EQ(source.volume(), 1);
}

TEST_F(AudioTest, MixerPlaysOnTheDummyDriver) {
    // The tests run with SDL_AUDIODRIVER=dummy: a real mixer, no sound card.
    auto mixer = MixerAudioBackend::Open();
    ASSERT_TRUE(mixer);
    // Ownership of the mixer moves to the audio system, so the local pointer must not be used
    // afterwards.
    AudioSystem::Instance().SetBackend(std::move(mixer));
    Write("Sounds/long.wav", Wav(2));
    AudioSource& first = MakeSource();
    AudioSource& second = MakeSource();
    first.clip = second.clip = Resources::Load<AudioClip>("Sounds/long");
    ASSERT_TRUE(first.clip);
    // A clip that is not streamed carries its decoded samples as a chunk, which the mixer plays on
    // a channel.
    ASSERT_TRUE(first.clip->chunk());
    first.Play();
    second.Play();  // its own channel: the first keeps playing
    first.PlayOneShot(first.clip);
    EXPECT_TRUE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    first.Stop();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    // The sources also hold the clip, so clearing the cache alone would not release its chunk.
    // Both steps have to come before the back end is taken away.
    first.clip = second.clip = nullptr;
    Resources::ClearCache();  // chunks are freed while the mixer is open
    AudioSystem::Instance().SetBackend(nullptr);
}

// Music plays on the mixer's stream from its file, beside effects on their channels; the stream belongs to
// the voice that last started music.
TEST_F(AudioTest, MusicStreamsFromItsFileBesideEffects) {
    auto mixer = MixerAudioBackend::Open();
    ASSERT_TRUE(mixer);
    AudioSystem::Instance().SetBackend(std::move(mixer));
    CopyBuiltMusic("Music/track.ogg");
    Write("Sounds/long.wav", Wav(2));
    AudioSource& music = MakeSource();
    AudioSource& effects = MakeSource();
    AudioSource& other = MakeSource();
    // Two sources share one clip on purpose, so whether each is playing must depend on its voice
    // and not on the clip.
    music.clip = other.clip = Resources::Load<AudioClip>("Music/track");
    ASSERT_TRUE(music.clip);
    EXPECT_GT(music.clip->length, 20);
    music.loop = true;
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(Mix_PlayingMusic());
    // Given -1, Mix_Playing counts the busy channels. Zero shows that the track runs on the music
    // stream and not as a decoded chunk.
    EXPECT_EQ(Mix_Playing(-1), 0) << "music played as decoded samples";
    music.SetVolume(0.5f);
    // Passing -1 asks for the current music volume without changing it; half of 128 is 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

    effects.clip = Resources::Load<AudioClip>("Sounds/long");
    effects.Play();
    effects.PlayOneShot(effects.clip);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(effects.isPlaying());

    other.Play();  // one stream: the newer music cuts the older
    EXPECT_TRUE(other.isPlaying());
    EXPECT_FALSE(music.isPlaying());
    // A source that has lost the stream must not halt the music another source has started since.
    music.Stop();  // no longer its stream: nothing to stop
    EXPECT_TRUE(other.isPlaying());
    other.Stop();
    EXPECT_FALSE(other.isPlaying());
    EXPECT_FALSE(Mix_PlayingMusic());
    // The effects keep their channels through all the changes to the music stream.
    EXPECT_TRUE(effects.isPlaying());

    music.clip = other.clip = effects.clip = nullptr;
    Resources::ClearCache();
    AudioSystem::Instance().SetBackend(nullptr);
}

// Headers that read but a body that does not decode: named once in the log, then silence.
TEST_F(AudioTest, MusicThatDoesNotDecodeIsSilent) {
    auto mixer = MixerAudioBackend::Open();
    ASSERT_TRUE(mixer);
    AudioSystem::Instance().SetBackend(std::move(mixer));
    // The two made-up pages give a rate and a length, but the packet after the header is just
    // zeros, with no sound data to decode.
    Write("Music/broken.ogg", Ogg(44100, 44100 * 3));
    AudioSource& music = MakeSource();
    // Created before the load, so errors from loading and from playing are counted together.
    MemoryLog log;
    music.clip = Resources::Load<AudioClip>("Music/broken");
    // Loading succeeds because it needs only the file's head and tail; the bad body shows itself
    // when played.
    ASSERT_TRUE(music.clip);
    music.loop = true;
    music.Play();
    // Played twice on purpose: the count of one error below proves that the second attempt does
    // not log it again.
    music.Play();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Music/broken.ogg"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    music.clip = nullptr;
    Resources::ClearCache();
    AudioSystem::Instance().SetBackend(nullptr);
}

}  // namespace

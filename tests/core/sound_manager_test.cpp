/*
 * Drives SoundManager frame by frame on game time with a null audio backend, and judges it by the
 * music volume, the current clip and the recorded play events. A music change runs as a fade down,
 * a clip swap and a fade up, while effects appear at once as one-shot events. The on/off switches
 * live in SectionSettings on top of an in-memory Prefs, which SetUp opens before a test makes its
 * manager. The last test covers LevelSound, which obeys the same effects switch.
 */
#include "core/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/level_sound.h"
#include "core/section_settings.h"
#include "engine/app/headless_driver.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"

using engine::AudioClip;
using engine::AudioEvent;
using pinwood::ClipList;
using pinwood::SectionSettings;
using pinwood::SoundManager;

namespace {

// Each clip lasts 30 s, longer than the few seconds a test runs, so music never ends by itself
// during a check. The names are what the tests look for in the events.
ClipList Clips(std::initializer_list<const char*> names) {
    ClipList list;
    for (const char* name : names)
        list.push_back(AudioClip::Silent(name, 30));
    return list;
}

}  // namespace

class SoundManagerTest : public testing::Test {
  protected:
    void SetUp() override { engine::Prefs::OpenInMemory(); }

    // Builds the manager with separate sources for effects, music and page turns. Sources and
    // clips are all assigned before the first frame, since Start runs in that frame and needs the
    // music source to set its volume.
    SoundManager& Make() {
        auto& object = engine::GameObject::Create("SoundManager");
        auto& effects = object.AddComponent<engine::AudioSource>();
        auto& music =
            engine::GameObject::Create("Music", &object.transform()).AddComponent<engine::AudioSource>();
        music.loop = true;
        auto& page =
            engine::GameObject::Create("Page", &object.transform()).AddComponent<engine::AudioSource>();
        page.clip = AudioClip::Silent("page_turn", 0.5f);
        auto& sounds = object.AddComponent<SoundManager>();
        sounds.audioSource = effects;
        sounds.backgroundSound = music;
        sounds.nextPageLevelAudioSource = page;
        sounds.listMusicGamePlay = Clips({"game_1"});
        sounds.listMusicMainMenu = Clips({"menu_1"});
        // Tests that play this list must accept either clip. The other lists have one entry, so
        // the clip they give is known in advance.
        sounds.listMusicSelectLevel = Clips({"list_1", "list_2"});
        sounds.listDialogWin = Clips({"dialog_win_1"});
        sounds.playButton = AudioClip::Silent("play_button", 0.3f);
        runtime.Frames(1);  // Start: the music volume goes to 1
        return sounds;
    }

    float MusicVolume(SoundManager& s) { return s.backgroundSound->volume(); }
    std::string MusicClip(SoundManager& s) {
        return s.backgroundSound->clip ? s.backgroundSound->clip->name : "";
    }
    // Without a clip name it counts the events of that kind for every clip.
    int Count(AudioEvent::Kind kind, const std::string& clip = {}) {
        return static_cast<int>(std::count_if(
            audio().events.begin(), audio().events.end(),
            [&](const AudioEvent& e) { return e.kind == kind && (clip.empty() || e.clip == clip); }));
    }
    engine::NullAudioBackend& audio() { return driver.audio(); }
    /// Runs frames until `seconds` of game time have passed since `start`.
    void RunUntil(double start, double seconds) {
        // Time moves in whole frames, and the small margin keeps a rounding error from costing an
        // extra one. Targets are measured from a fixed start, so overshoot does not build up over
        // several calls.
        while (engine::Time::time() < start + seconds - 1e-6)
            runtime.Frames(1);
    }

    engine::Runtime runtime;
    engine::HeadlessDriver driver;
};

TEST_F(SoundManagerTest, FirstMusicStartsAtOnceAtFullVolume) {
    SoundManager& sounds = Make();
    // Nothing is playing yet, so there is nothing to fade out: the clip starts within this call
    // and no fade is left running.
    sounds.PlayBackgroundSound(sounds.listMusicGamePlay);
    EXPECT_EQ(MusicClip(sounds), "game_1");
    EXPECT_TRUE(sounds.backgroundSound->isPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(sounds), 1.0f);
    EXPECT_FALSE(engine::Scheduler::Instance().IsRunning(sounds.coFadeBackgroundSound));
}

TEST_F(SoundManagerTest, MusicChangeFadesThroughSilenceOverTwoSeconds) {
    SoundManager& sounds = Make();
    sounds.PlayBackgroundSound(sounds.listMusicGamePlay);
    double start = engine::Time::time();
    // The volume falls from 1 to 0 in the first second, the clip changes near silence, and the
    // volume climbs back in the next second. This gives about 0.5 at 0.5 s, a new clip below 0.1
    // at 1.05 s, and 0.5 again at 1.5 s.
    sounds.PlayBackgroundSound(sounds.listMusicSelectLevel);

    RunUntil(start, 0.5);
    EXPECT_NEAR(MusicVolume(sounds), 0.5f, 0.03f);
    EXPECT_EQ(MusicClip(sounds), "game_1");
    RunUntil(start, 1.05);
    EXPECT_TRUE(MusicClip(sounds) == "list_1" || MusicClip(sounds) == "list_2") << MusicClip(sounds);
    EXPECT_LT(MusicVolume(sounds), 0.1f);
    RunUntil(start, 1.5);
    EXPECT_NEAR(MusicVolume(sounds), 0.5f, 0.05f);
    RunUntil(start, 2.1);
    // An exact comparison: the fade must finish on 1, not merely close to it.
    EXPECT_EQ(MusicVolume(sounds), 1.0f);
    EXPECT_FALSE(engine::Scheduler::Instance().IsRunning(sounds.coFadeBackgroundSound));
}

TEST_F(SoundManagerTest, SecondChangeCancelsTheFirstFadeBeforeItsClipStarts) {
    SoundManager& sounds = Make();
    sounds.PlayBackgroundSound(sounds.listMusicGamePlay);
    double start = engine::Time::time();
    sounds.PlayBackgroundSound(sounds.listMusicSelectLevel);
    // At 0.6 s the first fade is down to about 0.4 and has not reached its clip change at 1 s.
    RunUntil(start, 0.6);
    float before = MusicVolume(sounds);
    ASSERT_LT(before, 0.5f);

    sounds.PlayBackgroundSound(sounds.listMusicMainMenu);
    // The new fade falls from full volume, not from where the old one had got to.
    EXPECT_GT(MusicVolume(sounds), 0.95f);
    // The wait ends 2.7 s after the first request, well past the moment its clip would have
    // started. The absence of any list_1 or list_2 event therefore proves that the first fade was
    // cancelled, not just late.
    RunUntil(start + 0.6, 2.1);
    EXPECT_EQ(MusicClip(sounds), "menu_1");
    EXPECT_EQ(Count(AudioEvent::Kind::Play, "list_1") + Count(AudioEvent::Kind::Play, "list_2"), 0);
    EXPECT_EQ(MusicVolume(sounds), 1.0f);
}

TEST_F(SoundManagerTest, MusicOffStopsAfterAFadeAndOnStartsAMenuTrackAtOnce) {
    SoundManager& sounds = Make();
    sounds.PlayBackgroundSound(sounds.listMusicGamePlay);

    // The switch is set first, so that UpdateSoundBG acts on the new value. The same order is used
    // below to turn music on.
    sounds.SetMusicEnable(false);
    sounds.UpdateSoundBG();
    EXPECT_FALSE(SectionSettings::MusicEnable());
    double start = engine::Time::time();
    RunUntil(start, 0.9);
    // The fade-out takes one second, so the source is still playing at 0.9 s. By 1.05 s it has
    // stopped and its clip is cleared.
    EXPECT_TRUE(sounds.backgroundSound->isPlaying());
    RunUntil(start, 1.05);
    EXPECT_FALSE(sounds.backgroundSound->isPlaying());
    EXPECT_EQ(sounds.backgroundSound->clip, nullptr);
    // Off means later changes are ignored.
    sounds.PlayBackgroundSound(sounds.listMusicSelectLevel);
    RunUntil(start, 2.1);
    EXPECT_EQ(sounds.backgroundSound->clip, nullptr);
    // The volume returns to 1 even though nothing plays, so the next track can start at full
    // volume without a fade.
    EXPECT_EQ(MusicVolume(sounds), 1.0f);

    sounds.SetMusicEnable(true);
    sounds.UpdateSoundBG();
    EXPECT_TRUE(SectionSettings::MusicEnable());
    // Turning music on starts from the menu list and does not resume game_1, which was playing
    // before.
    EXPECT_EQ(MusicClip(sounds), "menu_1");
    EXPECT_EQ(MusicVolume(sounds), 1.0f);
}

TEST_F(SoundManagerTest, WinDucksTheMusicForThreeSecondsAndPlaysAJingle) {
    SoundManager& sounds = Make();
    sounds.PlayBackgroundSound(sounds.listMusicGamePlay);
    // The music fades out over the first second, stays silent until 3 s and fades back in by 4 s.
    // The three seconds in the test's name thus include the fade down but not the return.
    double start = engine::Time::time();
    sounds.PlayWin();
    EXPECT_EQ(Count(AudioEvent::Kind::OneShot, "dialog_win_1"), 1);

    RunUntil(start, 0.5);
    EXPECT_NEAR(MusicVolume(sounds), 0.5f, 0.03f);
    RunUntil(start, 1.05);
    EXPECT_EQ(MusicVolume(sounds), 0.0f);
    RunUntil(start, 2.95);
    EXPECT_EQ(MusicVolume(sounds), 0.0f);
    RunUntil(start, 3.5);
    EXPECT_NEAR(MusicVolume(sounds), 0.5f, 0.05f);
    RunUntil(start, 4.1);
    EXPECT_EQ(MusicVolume(sounds), 1.0f);
    // Unlike a music change, the win leaves the clip alone: game_1 comes back.
    EXPECT_EQ(MusicClip(sounds), "game_1");
}

TEST_F(SoundManagerTest, FadesStandStillWhileGameTimeIsStopped) {
    SoundManager& sounds = Make();
    sounds.PlayBackgroundSound(sounds.listMusicGamePlay);
    sounds.PlayBackgroundSound(sounds.listMusicMainMenu);
    // Stops partway through the fade down, before the clip change, so both the volume and the clip
    // could still move if time were running.
    runtime.Frames(20);
    float paused = MusicVolume(sounds);
    engine::Time::SetTimeScale(0);
    runtime.Frames(120);
    EXPECT_EQ(MusicVolume(sounds), paused);
    EXPECT_EQ(MusicClip(sounds), "game_1");
    // The time scale is static state. EXPECT failures do not leave the test, so this reset is
    // reached even when a check above fails.
    engine::Time::SetTimeScale(1);
}

TEST_F(SoundManagerTest, EffectsPlayByNameOnlyWhenKnownAndSwitchedOn) {
    SoundManager& sounds = Make();
    struct Case {
        const char* name;
        bool soundOn;
        bool plays;
    } cases[] = {
        {"sfx_button", true, true},
        {"", true, false},
        {"sfx_no_such_effect", true, false},
        {"sfx_button", false, false},
    };
    for (const Case& c : cases) {
        // Clearing the events makes each count belong to one case; otherwise the first played
        // effect would be counted again in the later ones.
        audio().events.clear();
        sounds.SetSoundEnable(c.soundOn);
        sounds.PlaySoundEffect(c.name, 1);
        EXPECT_EQ(Count(AudioEvent::Kind::OneShot), c.plays ? 1 : 0)
            << "'" << c.name << "' sound " << c.soundOn;
    }
    // Named effects ignore the master gate; fixed clips do not.
    sounds.SetSoundEnable(true);
    // The effects switch is on here, so any silence comes from haveSound alone. It holds back the
    // fixed clip and the music, but not the effect played by name.
    sounds.haveSound = false;
    audio().events.clear();
    sounds.PlaySoundEffect("sfx_button", 1);
    sounds.PlayAudioClip(sounds.playButton);
    sounds.PlayBackgroundSound(sounds.listMusicMainMenu);
    EXPECT_EQ(Count(AudioEvent::Kind::OneShot, "sfx_button"), 1);
    EXPECT_EQ(Count(AudioEvent::Kind::OneShot, "play_button"), 0);
    EXPECT_EQ(Count(AudioEvent::Kind::Play), 0);
}

TEST_F(SoundManagerTest, EffectsSwitchSilencesClipsAndPageTurnButNotMusic) {
    SoundManager& sounds = Make();
    // Turning effects off must silence three routes: a given clip, a random clip from a list and
    // the page-turn source. Music has its own switch and still starts.
    sounds.SetSoundEnable(false);
    EXPECT_FALSE(SectionSettings::SoundEnable());
    sounds.PlayAudioClip(sounds.playButton);
    sounds.PlayRandomAudioClip(sounds.listDialogWin);
    sounds.PlayNextPageLevel();
    sounds.PlayBackgroundSound(sounds.listMusicGamePlay);
    EXPECT_EQ(Count(AudioEvent::Kind::OneShot), 0);
    EXPECT_EQ(Count(AudioEvent::Kind::Play, "page_turn"), 0);
    EXPECT_EQ(Count(AudioEvent::Kind::Play, "game_1"), 1);
}

TEST_F(SoundManagerTest, PageTurnDoesNotRestartWhileItSounds) {
    SoundManager& sounds = Make();
    sounds.PlayNextPageLevel();
    // Six frames later the half-second clip is still sounding, so the second call adds no event. A
    // further 0.6 s outlasts the clip, and the third call plays it again.
    runtime.Frames(6);
    sounds.PlayNextPageLevel();
    EXPECT_EQ(Count(AudioEvent::Kind::Play, "page_turn"), 1);
    runtime.Advance(0.6f);
    sounds.PlayNextPageLevel();
    EXPECT_EQ(Count(AudioEvent::Kind::Play, "page_turn"), 2);
}

TEST_F(SoundManagerTest, SwitchesAreReadBackFromTheStore) {
    // The switches are stored before the manager exists, so the values it reports can only come
    // from the store.
    SectionSettings::SetSoundEnable(false);
    SectionSettings::SetMusicEnable(false);
    SoundManager& sounds = Make();
    EXPECT_FALSE(sounds.SoundEnable());
    EXPECT_FALSE(sounds.MusicEnable());
    // With music off the request is dropped outright: not even the clip is assigned.
    sounds.PlayBackgroundSound(sounds.listMusicGamePlay);
    EXPECT_EQ(sounds.backgroundSound->clip, nullptr);
}

TEST_F(SoundManagerTest, OnlyTheFirstManagerLives) {
    SoundManager& first = Make();
    auto& second = engine::GameObject::Create("Second").AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance(), &first);
    // A Ref turns false once its object is destroyed, so it can be tested after the frame in which
    // the second manager goes. The plain reference must not be used from then on.
    engine::Ref<SoundManager> secondRef(second);
    runtime.Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(SoundManager::Instance(), &first);
}

TEST_F(SoundManagerTest, LevelSoundPlaysItsOwnClipsOnlyWithEffectsOn) {
    SoundManager& sounds = Make();
    auto& level = engine::GameObject::Create("Level_3");
    level.AddComponent<engine::AudioSource>();
    auto& levelSound = level.AddComponent<pinwood::LevelSound>();
    levelSound.winSound = AudioClip::Silent("LV3", 1);
    runtime.Frames(1);           // its start takes the source on its object
    levelSound.PlayLoseSound();  // no lose clip set: nothing
    sounds.SetSoundEnable(false);
    levelSound.PlayWinSound();
    EXPECT_EQ(Count(AudioEvent::Kind::Play, "LV3"), 0);
    sounds.SetSoundEnable(true);
    levelSound.PlayWinSound();
    // LevelSound sets the clip on its own source and plays it there, so it shows up as a Play
    // event and not as a one-shot.
    EXPECT_EQ(Count(AudioEvent::Kind::Play, "LV3"), 1);
    EXPECT_EQ(levelSound.audioSource->clip, levelSound.winSound);
    // A single Play in total confirms that neither the lose sound without a clip nor the win sound
    // with effects off started anything.
    EXPECT_EQ(Count(AudioEvent::Kind::Play), 1);
}

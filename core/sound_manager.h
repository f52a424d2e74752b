#pragma once
// The one player of all game audio: named effects loaded from "Sounds/", a few fixed interface clips, and
// one music track picked at random from the list of the screen showing. Music changes fade through silence
// over 2 s; a won level ducks the music for a while. The effects and music switches are stored settings.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/time/scheduler.h"

namespace pinwood {

using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

class SoundManager : public engine::Component {
  public:
    /// Length of a music change or stop: half fading out, half fading in.
    static constexpr float kMusicFadeSeconds = 2.0f;
    /// The win duck: down over kDuckRampSeconds, back up starting kDuckHoldSeconds after it began.
    static constexpr float kDuckRampSeconds = 1.0f;
    static constexpr float kDuckHoldSeconds = 3.0f;

    /// The live sound manager: the first one created; null before and after it.
    static SoundManager* Instance() { return instance_; }

    /// Configured lists of clips, shared with the resource cache. Every music list and listDialogWin is
    /// expected to hold at least one clip; an empty one plays nothing.
    ClipList listMusicGamePlay, listMusicMainMenu, listMusicSelectLevel, listDialogWin;
    /// The effects source (every effect is a one-off overlay on it), the music source and the level list's
    /// page-turn source; configured, owned by the scene.
    engine::Ref<engine::AudioSource> audioSource, backgroundSound, nextPageLevelAudioSource;
    std::shared_ptr<engine::AudioClip> playButton, choiceLevel;
    ClipList winSound, loseSound;
    /// Master volume of the music and of list-picked clips; 1 from the first frame on.
    float volSound = 1;
    /// Master gate of music and fixed clips (not of named effects); configured, expected true.
    bool haveSound = true;
    /// The music fade in progress, if any.
    engine::ScheduleHandle coFadeBackgroundSound;

    bool SoundEnable() const { return soundEnable_; }
    /// Also stores the switch (SoundKey).
    void SetSoundEnable(bool value);
    bool MusicEnable() const { return musicEnable_; }
    /// Also stores the switch (MusicKey); starts or stops nothing: call UpdateSoundBG after.
    void SetMusicEnable(bool value);

    /// PlaySoundEffect on the live manager; nothing when there is none (tests, tools).
    static void PlayEffect(std::string_view name, float vol = 1) {
        if (instance_) instance_->PlaySoundEffect(name, vol);
    }
    /// The clip at "Sounds/" + name, once, on the effects source at `vol`; an unknown or empty name is
    /// silent.
    void PlaySoundEffect(std::string_view name, float vol);
    void PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayRandomAudioClip(const ClipList& list);
    /// The page-turn clip, unless it is still sounding.
    void PlayNextPageLevel();
    /// When the win popup opens: duck the music and play a win jingle.
    void PlayWin();
    void PlaySoundWin() { PlayRandomAudioClip(winSound); }
    void PlaySoundLose() { PlayRandomAudioClip(loseSound); }
    /// The win duck; its ramps are not remembered and no music change cancels them.
    void ControlBGM();
    /// Changes the music to a random clip of `list`: at once when none plays, else through a 2 s fade.
    void PlayBackgroundSound(const ClipList& list);
    /// Fades the music out, stops it and fades the silent source back to full.
    void StopBackgroundSound();
    /// Music on: a main-menu track (whatever screen shows); music off: stop.
    void UpdateSoundBG();
    void UpdateVolume();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine Fade(float duration, std::function<void()> middle);
    engine::Routine Ramp(bool up);
    void StartFade(std::function<void()> middle);
    void StartClip(const ClipList& list);
    const std::shared_ptr<engine::AudioClip>* Pick(const ClipList& list) const;

    bool soundEnable_ = true;
    bool musicEnable_ = true;

    static SoundManager* instance_;
};

}  // namespace pinwood

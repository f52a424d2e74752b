/*
 * Effects are one-shots on audioSource, while music is a single clip on backgroundSound that is
 * swapped by the Fade routine. StartFade gives that routine a `middle` action to run at silence:
 * StartClip for a new track, or stopping the source. Ramp moves the same music volume for the win
 * duck without regard to Fade, so when both run, the later write in a frame wins. Awake copies the
 * two switches from the stored settings, and their setters update copy and store together.
 */
#include "core/sound_manager.h"

#include <algorithm>
#include <string>

#include "core/resources_cache.h"
#include "core/section_settings.h"
#include "core/task_util.h"
#include "core/trace.h"
#include "engine/app/random.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace pinwood {
namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

std::string NameOf(const std::shared_ptr<engine::AudioClip>& clip) {
    return clip ? clip->name : std::string();
}

}  // namespace

SoundManager* SoundManager::instance_ = nullptr;

void SoundManager::Awake() {
    // A second manager destroys its own object and returns before touching the pointer or reading
    // the switches.
    if (instance_ && instance_ != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    soundEnable_ = SectionSettings::SoundEnable();
    musicEnable_ = SectionSettings::MusicEnable();
}

void SoundManager::Start() {
    UpdateVolume();
}

void SoundManager::OnDestroy() {
    // A duplicate removed by Awake must not clear the pointer to the first manager.
    if (instance_ == this) instance_ = nullptr;
}

void SoundManager::SetSoundEnable(bool value) {
    soundEnable_ = value;
    SectionSettings::SetSoundEnable(value);
}

void SoundManager::SetMusicEnable(bool value) {
    musicEnable_ = value;
    SectionSettings::SetMusicEnable(value);
}

void SoundManager::PlaySoundEffect(std::string_view name, float vol) {
    if (name.empty()) return;
    auto clip = ResourcesCache::Load<engine::AudioClip>("Sounds/" + std::string(name));
    // The clip is looked up before the switch is tested, so a muted effect still costs a load
    // request.
    if (!clip || !soundEnable_ || !audioSource) return;
    audioSource->PlayOneShot(clip, vol);
    Trace::Emit("sound", {{"name", std::string(name)}, {"volume", vol}});
}

void SoundManager::PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!haveSound || !soundEnable_ || !audioSource || !clip) return;
    audioSource->PlayOneShot(clip, volSound);
    Trace::Emit("clip", {{"name", clip->name}, {"volume", volSound}});
}

void SoundManager::PlayRandomAudioClip(const ClipList& list) {
    if (!haveSound || !soundEnable_) return;
    if (const auto* clip = Pick(list)) PlayAudioClip(*clip);
}

void SoundManager::PlayNextPageLevel() {
    if (!soundEnable_ || !nextPageLevelAudioSource || nextPageLevelAudioSource->isPlaying()) return;
    nextPageLevelAudioSource->Play();
    Trace::Emit("clip", {{"name", NameOf(nextPageLevelAudioSource->clip)},
                         {"volume", nextPageLevelAudioSource->volume()}});
}

void SoundManager::PlayWin() {
    ControlBGM();
    PlayRandomAudioClip(listDialogWin);
}

void SoundManager::ControlBGM() {
    // Counted from this call, the music falls to silence by about 1 s, stays silent until about 3
    // s and is back at volSound by about 4 s.
    engine::Scheduler::Instance().Start(gameObject(), Ramp(false));
    engine::Ref<SoundManager> self(this);
    TaskUtil::Delay(
        gameObject(),
        [self] {
            if (self) engine::Scheduler::Instance().Start(self->gameObject(), self->Ramp(true));
        },
        kDuckHoldSeconds);
}

void SoundManager::PlayBackgroundSound(const ClipList& list) {
    if (!haveSound || !musicEnable_ || !backgroundSound) return;
    // The clip, not the playing state, tells whether there is music to fade from.
    // StopBackgroundSound clears it at silence, so a later request starts at once.
    if (!backgroundSound->clip) {
        StartClip(list);
        return;
    }
    // The list is copied: the fade may outlive the caller's list.
    StartFade([this, list] { StartClip(list); });
}

void SoundManager::StopBackgroundSound() {
    if (!backgroundSound) return;
    StartFade([this] {
        backgroundSound->Stop();
        backgroundSound->clip = nullptr;
        Trace::Emit("music", {{"name", ""}, {"stop", true}});
    });
}

void SoundManager::UpdateSoundBG() {
    if (!haveSound) return;
    if (musicEnable_) {
        PlayBackgroundSound(listMusicMainMenu);
    } else {
        StopBackgroundSound();
    }
}

void SoundManager::UpdateVolume() {
    volSound = 1;
    if (backgroundSound) backgroundSound->SetVolume(volSound);
}

void SoundManager::StartFade(std::function<void()> middle) {
    auto& scheduler = engine::Scheduler::Instance();
    // Keeps a single fade alive. A fade stopped before its midpoint never runs its `middle`, so a
    // stop overtaken by a new track does not take place, and of two quick track changes only the
    // second is heard.
    scheduler.Stop(coFadeBackgroundSound);
    coFadeBackgroundSound = scheduler.Start(gameObject(), Fade(kMusicFadeSeconds, std::move(middle)));
}

void SoundManager::StartClip(const ClipList& list) {
    const auto* clip = Pick(list);
    if (!clip || !backgroundSound) return;
    backgroundSound->clip = *clip;
    backgroundSound->Play();
    Trace::Emit("music", {{"name", NameOf(*clip)}});
}

const std::shared_ptr<engine::AudioClip>* SoundManager::Pick(const ClipList& list) const {
    if (list.empty()) return nullptr;
    // The result points into `list`, so it may be used only while that list lives unchanged.
    return &list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

// Always falls from volSound, not from the present volume: a fade that replaces another jumps back up on its
// first frame. Steps are game time, so a fade stands still while the game's time is stopped.
engine::Routine SoundManager::Fade(float duration, std::function<void()> middle) {
    engine::Ref<SoundManager> self(this);
    float half = duration * 0.5f;
    for (float t = 0; t < half;) {
        t += engine::Time::deltaTime();
        // The manager may be gone after a frame's wait, so `self` has to be tested before the
        // member backgroundSound is read.
        if (!self || !backgroundSound) co_return;
        // The clamp absorbs the overshoot of the last step: with half = 1 s and frames of 0.4 s, t
        // runs 0.4, 0.8, 1.2 and the factor 0.6, 0.2, 0.
        backgroundSound->SetVolume(volSound * (1 - Clamp01(t / half)));
        co_await engine::NextFrame();
    }
    // The loop ends after a wait, so the check is repeated here; the `middle` actions hold a plain
    // `this` and rely on it.
    if (!self || !backgroundSound) co_return;
    backgroundSound->SetVolume(0);
    // Runs at volume 0, so the cut between tracks is not heard.
    if (middle) middle();
    for (float t = 0; t < half;) {
        t += engine::Time::deltaTime();
        if (!self || !backgroundSound) co_return;
        backgroundSound->SetVolume(volSound * Clamp01(t / half));
        co_await engine::NextFrame();
    }
    if (self && backgroundSound) backgroundSound->SetVolume(1);
}

engine::Routine SoundManager::Ramp(bool up) {
    engine::Ref<SoundManager> self(this);
    for (float t = 0; t < kDuckRampSeconds;) {
        t += engine::Time::deltaTime();
        if (!self || !backgroundSound) co_return;
        float k = Clamp01(t / kDuckRampSeconds);
        // A quarter of the way through, the factor is 0.75 going down and 0.25 going up.
        backgroundSound->SetVolume(volSound * (up ? k : 1 - k));
        // Ends in the frame that sets the final volume instead of waiting one more.
        if (t >= kDuckRampSeconds) co_return;
        co_await engine::NextFrame();
    }
}

}  // namespace pinwood

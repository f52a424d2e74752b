/*
 * Turns a source's clip, volume, pitch and loop flag into calls on the current back end. A voice
 * number means something only to the back end that gave it, so it is kept with the system's
 * generation and both are checked before use: playing opens a new voice when they differ, while
 * volume, stop and query calls leave a stale one alone.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/time/time.h"

namespace engine {

int AudioSource::Voice() {
    AudioSystem& audio = AudioSystem::Instance();
    // With voice 3 from generation 1 and the system at 2, number 3 may now be another source's
    // voice, so a new one is opened.
    if (voice_ < 0 || generation_ != audio.generation()) {
        voice_ = audio.backend().OpenVoice();
        generation_ = audio.generation();
    }
    return voice_;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ >= 0 && generation_ == AudioSystem::Instance().generation())
        AudioSystem::Instance().backend().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    if (!clip) return;
    AudioSystem& audio = AudioSystem::Instance();
    audio.backend().Play(Voice(), *clip, volume_, pitch, loop);
    audio.Report({AudioEvent::Kind::Play, voice_, clip->name, clip->path.string(), volume_, loop,
                  Time::unscaledTime()});
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!shot) return;
    AudioSystem& audio = AudioSystem::Instance();
    // Clamped after multiplying, so a scale above 1 can lift a quiet source: 0.5 x 1.5 gives 0.75,
    // 0.5 x 3 ends at 1.
    float volume = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
    audio.backend().PlayOneShot(Voice(), *shot, volume);
    audio.Report({AudioEvent::Kind::OneShot, voice_, shot->name, shot->path.string(), volume, false,
                  Time::unscaledTime()});
}

void AudioSource::Stop() {
    if (voice_ < 0 || generation_ != AudioSystem::Instance().generation()) return;
    AudioSystem& audio = AudioSystem::Instance();
    audio.backend().Stop(voice_);
    audio.Report({AudioEvent::Kind::Stop, voice_, {}, {}, volume_, false, Time::unscaledTime()});
}

bool AudioSource::isPlaying() const {
    return voice_ >= 0 && generation_ == AudioSystem::Instance().generation() &&
           AudioSystem::Instance().backend().IsPlaying(voice_);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (isPlaying()) Stop();
}

void AudioSource::OnDestroy() {
    if (voice_ >= 0 && generation_ == AudioSystem::Instance().generation())
        AudioSystem::Instance().backend().CloseVoice(voice_);
    voice_ = -1;
}

}  // namespace engine

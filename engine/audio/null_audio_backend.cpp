/*
 * Keeps a slot per voice and works out from the clock whether it would still sound; no timer or
 * update runs. Play stores an end time, and IsPlaying compares it with the present when asked.
 * Calls on a closed or unknown voice change nothing and record nothing, since each goes through
 * Find first.
 */
#include "engine/audio/null_audio_backend.h"

#include "engine/audio/audio_clip.h"
#include "engine/time/time.h"

namespace engine {

int NullAudioBackend::OpenVoice() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].open) {
            // Lowest free slot first, so a closed voice's number is given out again.
            voices_[i] = {.open = true};
            return static_cast<int>(i);
        }
    }
    voices_.push_back({.open = true});
    return static_cast<int>(voices_.size() - 1);
}

void NullAudioBackend::CloseVoice(int voice) {
    // The reset also clears open, which frees the slot; no Stop event is recorded.
    if (Voice* v = Find(voice)) *v = {};
}

NullAudioBackend::Voice* NullAudioBackend::Find(int voice) {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) && voices_[voice].open ? &voices_[voice]
                                                                                         : nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(int voice) const {
    return const_cast<NullAudioBackend*>(this)->Find(voice);
}

void NullAudioBackend::Play(int voice, AudioClip& clip, float volume, float pitch, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    double now = Time::unscaledTime();
    v->playing = true;
    v->loop = loop;
    v->volume = volume;
    // A 3 second clip at pitch 2 ends after 1.5 seconds. Zero or negative pitch counts as 1, which
    // avoids dividing by zero.
    v->endsAt = now + clip.length / (pitch > 0 ? pitch : 1);
    events.push_back({AudioEvent::Kind::Play, voice, clip.name, clip.path.string(), volume, loop, now});
}

void NullAudioBackend::PlayOneShot(int voice, AudioClip& clip, float volume) {
    if (!Find(voice)) return;
    events.push_back({AudioEvent::Kind::OneShot, voice, clip.name, clip.path.string(), volume, false,
                      Time::unscaledTime()});
}

void NullAudioBackend::Stop(int voice) {
    Voice* v = Find(voice);
    if (!v) return;
    // Recorded even when the clip had already run out.
    v->playing = false;
    events.push_back({AudioEvent::Kind::Stop, voice, {}, {}, v->volume, false, Time::unscaledTime()});
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

bool NullAudioBackend::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    return v && v->playing && (v->loop || Time::unscaledTime() < v->endsAt);
}

float NullAudioBackend::volume(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0;
}

}  // namespace engine

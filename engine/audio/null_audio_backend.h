#pragma once
// Plays nothing and records every play, one-shot and stop with the time it happened, for tests and the
// automation trace. A voice counts as playing until its clip's length (over its pitch) has passed on the
// unscaled clock, or for ever when it loops.

#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
  public:
    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Play(int voice, AudioClip& clip, float volume, float pitch, bool loop) override;
    void PlayOneShot(int voice, AudioClip& clip, float volume) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void SetPaused(bool paused) override { paused_ = paused; }
    bool paused() const { return paused_; }

    /// The voice's current volume (0 for an unknown voice).
    float volume(int voice) const;

    /// Everything played and stopped so far, oldest first.
    std::vector<AudioEvent> events;

  private:
    struct Voice {
        bool open = false, loop = false, playing = false;
        double endsAt = 0;
        float volume = 1;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    std::vector<Voice> voices_;
    bool paused_ = false;
};

}  // namespace engine

#pragma once
// Plays through SDL2_mixer. Each voice is a reserved mixer channel, so one source's clip never steals
// another's; one-shots share a pool of channels above the reserved ones. A streamed clip (music) plays on
// the mixer's one music stream instead, owned by the voice that last started one: a second voice starting
// music cuts the first, which the game never asks for (its music fades through silence). Pitch is not
// supported by the mixer and is ignored.

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class MixerAudioBackend final : public AudioBackend {
  public:
    /// Opens the audio device; nullptr with a warning when there is none.
    static std::unique_ptr<MixerAudioBackend> Open();

  private:
    struct Opened {};  // only Open makes one
  public:
    explicit MixerAudioBackend(Opened) {}
    ~MixerAudioBackend() override;

    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Play(int voice, AudioClip& clip, float volume, float pitch, bool loop) override;
    void PlayOneShot(int voice, AudioClip& clip, float volume) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void SetPaused(bool paused) override;

    static constexpr int kOneShotChannels = 16;

  private:
    void Reserve(int voices);
    bool Valid(int voice) const { return voice >= 0 && voice < static_cast<int>(voiceOpen_.size()); }
    /// Halts the voice's own chunk or stream, not its one-shots.
    void HaltOwn(int voice);

    std::vector<bool> voiceOpen_;
    std::vector<int> oneShotOwner_;  // per one-shot channel: the voice that started it, -1 for none
    int musicVoice_ = -1;            // the voice the music stream plays for, -1 for none
};

}  // namespace engine

#pragma once
// The audio back end every AudioSource plays through, and the place that reports plays to whoever listens
// (the automation trace). Until a driver hands it a back end it uses its own recording null back end.

#include <functional>
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

class AudioSystem {
  public:
    static AudioSystem& Instance();

    /// Takes the back end; nullptr goes back to a fresh null back end. Sources re-open their voices on it.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    /// The SDL2_mixer back end, or the null back end with a warning when no device opens.
    void OpenDevice();
    AudioBackend& backend() { return *backend_; }
    /// Grows with each SetBackend; a voice opened under another generation is stale.
    int generation() const { return generation_; }

    /// Called for every play, one-shot and stop, whatever the back end.
    std::function<void(const AudioEvent&)> onEvent;
    void Report(const AudioEvent& event) {
        if (onEvent) onEvent(event);
    }

  private:
    AudioSystem();
    std::unique_ptr<AudioBackend> backend_;
    int generation_ = 0;
};

}  // namespace engine

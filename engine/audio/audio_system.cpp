#include "engine/audio/audio_system.h"

#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/null_audio_backend.h"

namespace engine {

AudioSystem& AudioSystem::Instance() {
    static AudioSystem system;
    return system;
}

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old back end goes first so a mixer is closed before another opens.
    backend_.reset();
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    ++generation_;
}

void AudioSystem::OpenDevice() {
    SetBackend(MixerAudioBackend::Open());
}

}  // namespace engine

/*
 * Maps voices and one-shots onto SDL2_mixer channels. Open loads the library and the device, then
 * Reserve lays out the channels: voice ids are the channel numbers from 0 up, and the one-shot
 * pool starts right after them. Streamed clips bypass the channels for the single music stream,
 * whose owner is kept in musicVoice_. Play, Stop, SetVolume and IsPlaying therefore look at both
 * the voice's channel and that owner.
 */
#include "engine/audio/mixer_audio_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_library.h"
#include "engine/log/debug_log.h"

namespace engine {
namespace {

// A back end exists only once the library opened.
const MixerLibrary& Mix() {
    return *MixerIfOpened();
}

// Adding 0.5 rounds to the nearest step instead of cutting down: with a maximum of 128, 0.7 gives
// 89.6 and so 90.
int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

namespace {

bool OpenMixer(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is taken before the subsystem is shut, which could replace it. Shutting it
        // lets a second attempt initialise audio afresh and pick up a changed driver hint.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    // Has to come before any use of Mix(), which dereferences the table without a check.
    if (!Mixer()) return nullptr;  // said why
    Mix().Init(MIX_INIT_OGG);
    std::string error;
    if (!OpenMixer(error)) {
        // No sound card: SDL's dummy driver still times every clip as if it played.
        Debug::LogWarning("no audio device (" + error + "), playing silently on the dummy driver");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenMixer(error)) {
            Debug::LogWarning("audio did not open (" + error + "), sounds are only recorded");
            Mix().Quit();
            return nullptr;
        }
    }
    auto backend = std::make_unique<MixerAudioBackend>(Opened{});
    backend->Reserve(8);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix().HaltMusic();
    Mix().HaltChannel(-1);
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// With 8 voices, channels 0 to 7 are voices and 8 to 23 the pool. Open flags survive a resize, but
// owners are all cleared because the pool's slots then stand for other channels.
void MixerAudioBackend::Reserve(int voices) {
    voiceOpen_.resize(static_cast<size_t>(voices), false);
    oneShotOwner_.assign(kOneShotChannels, -1);
    Mix().AllocateChannels(voices + kOneShotChannels);
    Mix().ReserveChannels(voices);  // PlayChannel(-1) picks only from the pool above
}

int MixerAudioBackend::OpenVoice() {
    auto free = std::find(voiceOpen_.begin(), voiceOpen_.end(), false);
    if (free == voiceOpen_.end()) {
        // Growing moves the one-shot pool up; what plays there now is cut, which is rare and short.
        int old = static_cast<int>(voiceOpen_.size());
        Mix().HaltChannel(-1);
        Reserve(old * 2);
        // The resize may have moved the storage, so the old iterator is dead. The first new slot
        // is free: with 8 voices all open, the next id is 8.
        free = voiceOpen_.begin() + old;
    }
    *free = true;
    return static_cast<int>(free - voiceOpen_.begin());
}

void MixerAudioBackend::CloseVoice(int voice) {
    if (!Valid(voice)) return;
    // Stopped before the number is given up, so the next holder starts with nothing sounding.
    Stop(voice);
    voiceOpen_[voice] = false;
}

void MixerAudioBackend::Play(int voice, AudioClip& clip, float volume, float, bool loop) {
    if (!Valid(voice)) return;
    HaltOwn(voice);  // chunk or stream, whichever it played before; its one-shots go on
    if (clip.streamed()) {
        Mix_Music* music = clip.music();
        if (!music) return;
        musicVoice_ = voice;
        // Volume is set before the start so that the first samples already have it; a loop count
        // of -1 repeats for ever, 0 plays once.
        Mix().VolumeMusic(MixVolume(volume));
        if (Mix().PlayMusic(music, loop ? -1 : 0) != 0) {
            musicVoice_ = -1;
            Debug::LogError("music did not start: " + clip.path.string() + " (" + Mix_GetError() + ")");
        }
        return;
    }
    Mix_Chunk* chunk = clip.chunk();
    if (!chunk) return;
    Mix().Volume(voice, MixVolume(volume));
    Mix().PlayChannel(voice, chunk, loop ? -1 : 0);
}

// Asks for the decoded chunk even when the clip is a streamed one, so a one-shot never takes the
// music stream.
void MixerAudioBackend::PlayOneShot(int voice, AudioClip& clip, float volume) {
    Mix_Chunk* chunk = clip.chunk();
    if (!chunk) return;
    int channel = Mix().PlayChannel(-1, chunk, 0);
    if (channel < 0) return;  // every pool channel busy: the sound is dropped
    // The mixer picks the channel, so its volume can only be set once it is known.
    Mix().Volume(channel, MixVolume(volume));
    int pooled = channel - static_cast<int>(voiceOpen_.size());
    // Overwrites the previous owner, whose sound on this channel has ended; a later Stop from that
    // voice then leaves this one alone.
    if (pooled >= 0 && pooled < kOneShotChannels) oneShotOwner_[pooled] = voice;
}

void MixerAudioBackend::HaltOwn(int voice) {
    Mix().HaltChannel(voice);
    if (musicVoice_ != voice) return;
    Mix().HaltMusic();
    musicVoice_ = -1;
}

void MixerAudioBackend::Stop(int voice) {
    if (!Valid(voice)) return;
    HaltOwn(voice);
    for (int i = 0; i < kOneShotChannels; ++i) {
        if (oneShotOwner_[i] != voice) continue;
        oneShotOwner_[i] = -1;
        Mix().HaltChannel(static_cast<int>(voiceOpen_.size()) + i);
    }
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    if (!Valid(voice)) return;
    Mix().Volume(voice, MixVolume(volume));
    if (musicVoice_ == voice) Mix().VolumeMusic(MixVolume(volume));
}

bool MixerAudioBackend::IsPlaying(int voice) const {
    if (!Valid(voice)) return false;
    // musicVoice_ keeps its value when a stream runs out by itself, so ownership alone does not
    // prove that music sounds.
    return Mix().Playing(voice) != 0 || (musicVoice_ == voice && Mix().PlayingMusic() != 0);
}

void MixerAudioBackend::SetPaused(bool paused) {
    // Every channel (-1) and the music stream: each goes on from where it was held.
    if (paused) {
        Mix().Pause(-1);
        Mix().PauseMusic();
    } else {
        Mix().Resume(-1);
        Mix().ResumeMusic();
    }
}

}  // namespace engine

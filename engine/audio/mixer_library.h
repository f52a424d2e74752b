#pragma once
// The functions of SDL2_mixer the engine calls, from the library opened when first needed (a headless run
// never opens it).

#include <SDL2/SDL_mixer.h>

namespace engine {

class SharedLibrary;

struct MixerLibrary {
    static constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";

    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_ReserveChannels) ReserveChannels;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_VolumeMusic) VolumeMusic;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_PlayingMusic) PlayingMusic;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_PauseMusic) PauseMusic;
    decltype(&Mix_ResumeMusic) ResumeMusic;

    bool Fill(SharedLibrary& library);
};

/// Opens the library on the first call; null, said once in the log, when it or one of its functions is
/// missing.
const MixerLibrary* Mixer();
/// The same once something has opened it, null before: asks about the mixer without opening it.
const MixerLibrary* MixerIfOpened();
/// Opens it quietly, on any thread (the window driver does so before its renderer is made).
void LoadMixer();

}  // namespace engine

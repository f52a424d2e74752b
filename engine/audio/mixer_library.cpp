/*
 * Fills a table of SDL2_mixer function pointers from the shared library and gives access to it.
 * Mixer, MixerIfOpened and LoadMixer all go through the same LibraryTable, so what one of them
 * opens the others see.
 */
#include "engine/audio/mixer_library.h"

#include "engine/resources/shared_library.h"

namespace engine {

// Stops at the first name not found and returns false, leaving later pointers unfilled, so a table
// counts only when this returns true. A function added to the struct needs its lookup here too.
bool MixerLibrary::Fill(SharedLibrary& library) {
    return library.Find("Mix_Init", Init) && library.Find("Mix_Quit", Quit) &&
           library.Find("Mix_OpenAudio", OpenAudio) && library.Find("Mix_CloseAudio", CloseAudio) &&
           library.Find("Mix_QuerySpec", QuerySpec) &&
           library.Find("Mix_AllocateChannels", AllocateChannels) &&
           library.Find("Mix_ReserveChannels", ReserveChannels) &&
           library.Find("Mix_LoadWAV_RW", LoadWAV_RW) && library.Find("Mix_LoadMUS", LoadMUS) &&
           library.Find("Mix_FreeChunk", FreeChunk) && library.Find("Mix_FreeMusic", FreeMusic) &&
           library.Find("Mix_PlayChannel", PlayChannel) && library.Find("Mix_PlayMusic", PlayMusic) &&
           library.Find("Mix_HaltChannel", HaltChannel) && library.Find("Mix_HaltMusic", HaltMusic) &&
           library.Find("Mix_Volume", Volume) && library.Find("Mix_VolumeMusic", VolumeMusic) &&
           library.Find("Mix_Playing", Playing) && library.Find("Mix_PlayingMusic", PlayingMusic) &&
           library.Find("Mix_Pause", Pause) && library.Find("Mix_Resume", Resume) &&
           library.Find("Mix_PauseMusic", PauseMusic) && library.Find("Mix_ResumeMusic", ResumeMusic);
}

const MixerLibrary* Mixer() {
    return LibraryTable<MixerLibrary>::Get("no sound");
}

// MixerAudioBackend reaches every mixer call through this, after its Open has checked Mixer for
// null.
const MixerLibrary* MixerIfOpened() {
    return LibraryTable<MixerLibrary>::IfLoaded();
}

void LoadMixer() {
    LibraryTable<MixerLibrary>::Load();
}

}  // namespace engine

#include "engine/audio/mixer_library.h"

#include <atomic>
#include <optional>

#include "engine/log/debug_log.h"
#include "engine/resources/shared_library.h"

namespace engine {
namespace {

std::atomic<const MixerLibrary*> g_opened = nullptr;

std::optional<MixerLibrary> Open() {
    SharedLibrary library(MixerLibrary::kFile);
    MixerLibrary mix{};
    bool found =
        library.Find("Mix_Init", mix.Init) && library.Find("Mix_Quit", mix.Quit) &&
        library.Find("Mix_OpenAudio", mix.OpenAudio) && library.Find("Mix_CloseAudio", mix.CloseAudio) &&
        library.Find("Mix_QuerySpec", mix.QuerySpec) &&
        library.Find("Mix_AllocateChannels", mix.AllocateChannels) &&
        library.Find("Mix_ReserveChannels", mix.ReserveChannels) &&
        library.Find("Mix_LoadWAV_RW", mix.LoadWAV_RW) && library.Find("Mix_LoadMUS", mix.LoadMUS) &&
        library.Find("Mix_FreeChunk", mix.FreeChunk) && library.Find("Mix_FreeMusic", mix.FreeMusic) &&
        library.Find("Mix_PlayChannel", mix.PlayChannel) && library.Find("Mix_PlayMusic", mix.PlayMusic) &&
        library.Find("Mix_HaltChannel", mix.HaltChannel) && library.Find("Mix_HaltMusic", mix.HaltMusic) &&
        library.Find("Mix_Volume", mix.Volume) && library.Find("Mix_VolumeMusic", mix.VolumeMusic) &&
        library.Find("Mix_Playing", mix.Playing) && library.Find("Mix_PlayingMusic", mix.PlayingMusic);
    if (!found) {
        Debug::LogError("no sound: " + library.error());
        return std::nullopt;
    }
    return mix;
}

}  // namespace

const MixerLibrary* Mixer() {
    static const std::optional<MixerLibrary> mix = Open();
    if (mix) g_opened = &*mix;
    return mix ? &*mix : nullptr;
}

const MixerLibrary* MixerIfOpened() {
    return g_opened;
}

}  // namespace engine

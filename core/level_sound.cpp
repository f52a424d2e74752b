/*
 * Finds the object's audio source at start, then plays either clip through one shared, guarded
 * path.
 */
#include "core/level_sound.h"

#include "core/sound_manager.h"
#include "core/trace.h"
#include "engine/scene/game_object.h"

namespace pinwood {

void LevelSound::Start() {
    audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void LevelSound::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    SoundManager* sounds = SoundManager::Instance();
    // Sound switched off or a missing piece leaves the source untouched and emits no trace.
    if (!sounds || !sounds->SoundEnable() || !clip || !audioSource) return;
    audioSource->clip = clip;
    audioSource->Play();
    Trace::Emit("clip", {{"name", clip->name}, {"volume", audioSource->volume()}});
}

}  // namespace pinwood

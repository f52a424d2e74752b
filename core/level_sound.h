#pragma once
// A level's own win and lose clips, played on the audio source of the level's object. Nothing in the game
// calls these; they are there for a level's own bindings.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace pinwood {

class LevelSound : public engine::Component {
  public:
    /// The source on this object, taken at start.
    engine::Ref<engine::AudioSource> audioSource;
    /// Configured clips, shared with the resource cache; either may be empty.
    std::shared_ptr<engine::AudioClip> winSound, loseSound;

    void Start() override;
    void PlayWinSound() { Play(winSound); }
    void PlayLoseSound() { Play(loseSound); }

  private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace pinwood

#pragma once
// Plays one clip, looping or once, at a volume, and extra clips once on top at a volume scale. Disabling or
// destroying the source stops what it plays.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
  public:
    /// Shared with the resource cache; Play does nothing while it is null.
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    /// Speed of playing; the SDL back end ignores it.
    float pitch = 1;

    float volume() const { return volume_; }
    /// Clamped to 0..1; applies at once to what is playing.
    void SetVolume(float volume);

    void Play();
    /// `clip` once on top of the source's own clip, at volume() x volumeScale. A null clip plays nothing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    void Stop();
    /// Whether the source's own clip still sounds (one-shots do not count).
    bool isPlaying() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    /// The voice on the current back end, opened on first use.
    int Voice();

    float volume_ = 1;
    int voice_ = -1;
    int generation_ = -1;
};

}  // namespace engine

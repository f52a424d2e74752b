#pragma once
// What audio sources play through. A voice is one source's own line: its clip plays, loops and stops there;
// one-shots play beside it and do not cut it. Implemented on SDL2_mixer and by a recording null back end.

#include <string>

namespace engine {

class AudioClip;

/// One play, one-shot or stop, as the null back end records it and the audio system reports it.
struct AudioEvent {
    enum class Kind { Play, OneShot, Stop };
    Kind kind = Kind::Play;
    int voice = -1;
    std::string clip;  ///< clip name; empty for a stop
    std::string path;  ///< file it came from; empty for clips made in code
    float volume = 0;
    bool loop = false;
    double time = 0;  ///< unscaled seconds
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// A new voice id (>= 0); valid until CloseVoice or the back end's end.
    virtual int OpenVoice() = 0;
    virtual void CloseVoice(int voice) = 0;
    /// Replaces whatever the voice was playing.
    virtual void Play(int voice, AudioClip& clip, float volume, float pitch, bool loop) = 0;
    /// Plays once beside the voice's clip; Stop ends it too.
    virtual void PlayOneShot(int voice, AudioClip& clip, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    /// Whether the voice's own clip (not a one-shot) is still sounding.
    virtual bool IsPlaying(int voice) const = 0;
    /// Holds every voice where it is (the window was minimised), or lets them go on.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine

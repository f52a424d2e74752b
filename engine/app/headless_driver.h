#pragma once
// Runs the game without a window or an audio device on the virtual clock: the caller steps frames of
// 1/60 s. Holds a null device (1080x1920 unless told) that nobody watches, so nothing is drawn unless a
// caller sets it watched, and plays into the recording null back end. While it lives, every frame first
// waits for the work handed to worker threads that is due (HandOffs), so a run repeats on any machine.

#include "engine/audio/null_audio_backend.h"
#include "engine/math/vec.h"
#include "engine/render/null_render_device.h"

namespace engine {

class HeadlessDriver {
  public:
    /// Hands its device to the RenderSystem and a null back end to the AudioSystem; takes both back when
    /// it ends. Marks the application headless.
    explicit HeadlessDriver(Vec2 screenSize = {1080, 1920});
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    /// Runs `count` frames of the current Runtime, each 1/60 s of virtual time.
    void Step(int count = 1);
    /// Runs frames until `seconds` of virtual time have passed.
    void Advance(float seconds);

    NullRenderDevice& device() { return device_; }
    /// Owned by the AudioSystem; valid while this driver lives.
    NullAudioBackend& audio() { return *audio_; }

  private:
    NullRenderDevice device_;
    NullAudioBackend* audio_ = nullptr;
};

}  // namespace engine

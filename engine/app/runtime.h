#pragma once
// The running game runtime: owns the scene, resets every engine subsystem when it starts and ends, and runs
// one frame in the fixed order:
//   1. clock        the frame's scaled and unscaled delta; headless, the work handed to workers that is due
//                   by then has come back and its answers are passed on (engine/app/hand_offs.h)
//   2. input        pointer events routed (UI first, then colliders)
//   3. starts       Start of components that have not started
//   4. fixed steps  as many as the accumulator of scaled time asks: FixedUpdate, physics step, contact events
//   5. Update
//   6. routines and delayed calls
//   7. tweens
//   8. LateUpdate
//   9. render
//  10. destroys     objects and components destroyed this frame are swept
// Exactly one Runtime lives at a time (the game's, or a test's).

#include <cstdint>

#include "engine/scene/scene.h"

namespace engine {

struct RuntimeOptions {
    uint32_t seed = 12345;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    /// Counts the runtimes started in this process (0 before the first): each is a new launch of the app,
    /// so process-wide state of a launch (service registrations, the quit flag) compares it to start afresh.
    static uint64_t generation();

    Scene& scene() { return scene_; }

    /// Runs one frame of `unscaledDelta` real seconds.
    void Frame(float unscaledDelta);
    /// Runs frames of `frame` seconds until `seconds` of unscaled time have passed (the virtual clock).
    void Advance(float seconds, float frame = kFrame);
    /// Runs `count` frames of `frame` seconds.
    void Frames(int count, float frame = kFrame);

    static constexpr float kFrame = 1.0f / 60.0f;

  private:
    void ResetSubsystems();

    Scene scene_;
    double fixedAccumulator_ = 0;
};

}  // namespace engine

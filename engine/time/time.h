#pragma once
// The game clock: scaled and unscaled frame times, the time scale and the fixed physics step. Advanced once
// per frame by the runtime; in headless runs the driver steps it, so every run is deterministic.

#include <cstdint>

namespace engine {

enum class TimeBase : uint8_t { Scaled, Unscaled };

class Time {
  public:
    static constexpr float fixedDeltaTime = 0.02f;
    /// Longest frame the clock accepts; a longer real-time hitch is clamped so physics does not spiral.
    static constexpr float maximumDeltaTime = 0.1f;

    /// The frame's scaled delta; inside a fixed step, the fixed step.
    static float deltaTime() { return state().inFixedStep ? fixedDeltaTime : state().deltaTime; }
    static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
    static float timeScale() { return state().timeScale; }
    static void SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
    /// Seconds since start, scaled and unscaled (double: keeps precision over long sessions).
    static double time() { return state().time; }
    static double unscaledTime() { return state().unscaledTime; }
    static double Now(TimeBase base) { return base == TimeBase::Scaled ? time() : unscaledTime(); }
    static float Delta(TimeBase base) { return base == TimeBase::Scaled ? deltaTime() : unscaledDeltaTime(); }
    static int64_t frameCount() { return state().frameCount; }

    /// Starts a new frame of `unscaledDelta` real seconds (runtime only).
    static void BeginFrame(float unscaledDelta);
    /// Marks the fixed-step stage of the frame (runtime only).
    static void SetInFixedStep(bool inFixedStep) { state().inFixedStep = inFixedStep; }
    /// Back to time zero, scale 1 (a new runtime).
    static void Reset() { state() = {}; }

  private:
    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        double time = 0, unscaledTime = 0;
        int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace engine

#pragma once
// How often the window's loop runs a frame. Whatever moves or waits to run keeps frames at the full rate:
// a tween, a routine or delayed call, an awake body, or anything that asks frame by frame (a playing video,
// live particles). Otherwise a frame that changed the picture (only the characters' idle loops move) is
// followed by the next within kIdleFrameSeconds, and a picture that stands still waits for the next event
// (at most kStillFrameSeconds). Something that counts time in its Update asks for the full rate.
// The headless driver knows nothing of this: its frames are the script's.

namespace engine {

class FramePacing {
  public:
    /// The least rate while only looping animations move: 20 frames a second, for heat and battery.
    static constexpr float kIdleFrameSeconds = 1.0f / 20;
    /// The longest a still picture waits for an event: a component that counts time in its Update
    /// without asking for the full rate still sees its time come, if late.
    static constexpr float kStillFrameSeconds = 0.5f;

    /// This frame asks for the next one at the full rate.
    static void KeepFullRate();
    /// Whether anything keeps frames at the full rate now; forgets this frame's requests.
    static bool TakeFullRate();

    /// Any thread: a loop waiting for its next frame runs it now.
    static void Wake();
    /// How Wake reaches the loop (the window driver's); nullptr: Wake does nothing.
    static void SetWaker(void (*waker)());
};

}  // namespace engine

#pragma once
// Work handed to a worker thread, each piece with the time on the virtual clock its answer is due by. While a
// headless driver lives, a frame does not begin while work due by that frame's time is still out: it waits in
// real time, with a cap, and then hands the answers that came back to the main thread in the order the work
// was handed off, so the same script and seed give the same trace on one core or many. Elsewhere (the
// window, tests without a driver) nothing is recorded, nothing waits and answers go at once.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// One piece of handed-off work; copies share it (a job captured in a std::function is copied). It is back
/// once Done() is called or once its last copy goes (a job dropped unrun at shutdown).
class HandOff {
  public:
    HandOff() = default;
    /// Any thread: the work is over and `answer` (which passes the result on, to a queue the main thread
    /// drains) goes: when frames wait, on the main thread at the start of the next frame, else here and now.
    /// An answer still held when its runtime ends is dropped. Later calls do nothing.
    void Done(std::function<void()> answer = {});
    /// Whether the work is recorded and not yet back.
    bool out() const;

  private:
    friend class HandOffs;
    struct Token;
    std::shared_ptr<Token> token_;
};

class HandOffs {
  public:
    /// Real time a frame waits for work that is due, after which that work is named once and left alone.
    static inline std::chrono::milliseconds cap{5000};

    /// Main thread: `what` (named in the log if it comes back late) is handed to a worker now and is due at
    /// once, by the next frame. An empty HandOff unless frames wait.
    static HandOff Begin(std::string what);

    /// Main thread, as a frame begins (its clock already moved): waits until no work due by the frame's
    /// unscaled time is out, or `cap` has passed, then runs the answers that came back, in hand-off order.
    /// Work still out after the cap gets one warning and is never waited for again. Nothing when frames do
    /// not wait.
    static void AwaitDue();

    /// Turned on by the headless driver for its lifetime; turning it off forgets every record.
    static void SetFramesWait(bool wait);
    static bool framesWait();
    /// Drops every record and held answer (the runtime that handed the work off ends).
    static void Forget();
    /// Recorded work not yet back (late work included).
    static size_t outstanding();
};

}  // namespace engine

#pragma once
// Waiting routines as C++20 coroutines:
//   Routine Blink(Ref<GameObject> target) { co_await WaitForSeconds(0.2f); ... }
//   Scheduler::Instance().Start(owner, Blink(target));
// A routine runs at once up to its first wait, then the scheduler resumes it once per frame when its wait is
// over. It belongs to its owner object and is destroyed with it (locals' destructors run).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/time/time.h"

namespace engine {

/// What a suspended routine waits for. A wait never ends in the frame it began.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, Until };
    Kind kind = Kind::NextFrame;
    TimeBase base = TimeBase::Scaled;
    double until = 0;
    std::function<bool()> condition;
    int64_t frame = 0;  ///< frame in which the wait began

    bool Over() const;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    /// Hands the coroutine frame over (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        wait.frame = Time::frameCount();
        h.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game (scaled) time; 0 still waits for the next frame.
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {{RoutineWait::Kind::Seconds, TimeBase::Scaled, Time::time() + seconds, {}, 0}};
}
/// Waits `seconds` of real (unscaled) time.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {{RoutineWait::Kind::Seconds, TimeBase::Unscaled, Time::unscaledTime() + seconds, {}, 0}};
}
/// Waits for the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, TimeBase::Scaled, 0, {}, 0}};
}
/// Waits until `condition` holds, checked once a frame from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, TimeBase::Scaled, 0, std::move(condition), 0}};
}

}  // namespace engine

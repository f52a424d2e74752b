#pragma once
// Delayed calls and routines, each owned by a GameObject: they die when the owner is destroyed or leaves the
// active hierarchy, even if it is active again by the time they would run. Ticked once per frame.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/time/routine.h"

namespace engine {

/// Names one scheduled routine or call; stale handles are harmless.
struct ScheduleHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Scheduler {
  public:
    static Scheduler& Instance();

    /// Runs the routine now up to its first wait, then on from the scheduler. An inactive owner starts
    /// nothing.
    ScheduleHandle Start(GameObject& owner, Routine routine);
    /// Runs `action` once `seconds` have passed on `base`, never in the current frame.
    ScheduleHandle Delay(GameObject& owner, float seconds, std::function<void()> action,
                         TimeBase base = TimeBase::Scaled);
    void Stop(ScheduleHandle handle);
    void StopAll(const GameObject& owner);
    bool IsRunning(ScheduleHandle handle) const;
    size_t count() const;

    /// Resumes every routine and runs every call whose wait is over (runtime only, after Update).
    void Tick();
    /// Drops everything (a new runtime).
    void Clear();

  private:
    struct Entry {
        uint64_t id;
        Ref<GameObject> owner;
        uint32_t epoch;
        Routine::Handle coroutine;     // either a coroutine...
        std::function<void()> action;  // ...or a delayed call
        RoutineWait wait;
        bool dead = false;
    };
    bool OwnerGone(const Entry& entry) const;
    const RoutineWait& WaitOf(const Entry& entry) const;
    void Compact();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace engine

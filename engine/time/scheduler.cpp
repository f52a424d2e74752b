/*
 * Runs routines and delayed calls from one list. Start runs a routine to its first wait and Delay
 * stores a call. Tick then walks the list once per frame, resuming or calling the entries whose
 * wait is over. An entry leaves in two steps: it is marked dead, then Compact destroys its
 * coroutine and erases it at the end of the pass. Tick relies on Time::BeginFrame having raised
 * the frame count, since no wait ends in the frame it began.
 */
#include "engine/time/scheduler.h"

#include <algorithm>

#include "engine/log/debug_log.h"

namespace engine {

bool RoutineWait::Over() const {
    // A wait begun in frame 7 reads as unfinished until the count reaches 8, so even a zero-second
    // wait costs one frame.
    if (Time::frameCount() <= frame) return false;
    switch (kind) {
        case Kind::NextFrame:
            return true;
        case Kind::Seconds:
            // Frame times are floats summed into a double: allow for their rounding, so a 0.3 s wait ends on
            // the frame that reaches 0.3 s, not one frame later.
            return Time::Now(base) + 1e-6 >= until;
        case Kind::Until:
            // An empty condition counts as met, since calling an empty std::function would throw.
            return !condition || condition();
    }
    return true;
}

Scheduler& Scheduler::Instance() {
    static Scheduler scheduler;
    return scheduler;
}

// Takes the coroutine handle out of the routine, so each early return must destroy it here. A
// routine that finishes without waiting gets no entry, and its handle tests false.
ScheduleHandle Scheduler::Start(GameObject& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.activeInHierarchy() || owner.isDestroying()) {
        Debug::LogWarning("routine not started: its owner '" + owner.name + "' is inactive");
        h.destroy();
        return {};
    }
    h.resume();
    if (h.done()) {
        h.destroy();
        return {};
    }
    uint64_t id = nextId_++;
    entries_.push_back({id, Ref<GameObject>(owner), owner.activationEpoch(), h, {}, {}, false});
    return {id};
}

ScheduleHandle Scheduler::Delay(GameObject& owner, float seconds, std::function<void()> action,
                                TimeBase base) {
    uint64_t id = nextId_++;
    RoutineWait wait{RoutineWait::Kind::Seconds, base, Time::Now(base) + seconds, {}, Time::frameCount()};
    entries_.push_back(
        {id, Ref<GameObject>(owner), owner.activationEpoch(), {}, std::move(action), wait, false});
    return {id};
}

// Marking is enough: the coroutine may be the one now running, and Compact destroys it later. An
// empty handle matches nothing, because ids start at 1.
void Scheduler::Stop(ScheduleHandle handle) {
    for (auto& e : entries_) {
        if (e.id == handle.id) e.dead = true;
    }
}

void Scheduler::StopAll(const GameObject& owner) {
    for (auto& e : entries_) {
        if (e.owner.id() == owner.id()) e.dead = true;
    }
}

bool Scheduler::IsRunning(ScheduleHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.dead && !OwnerGone(e); });
}

size_t Scheduler::count() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return !e.dead && !OwnerGone(e); });
}

// The epoch comparison catches an owner that was switched off and on again between two ticks,
// which the active check alone would miss.
bool Scheduler::OwnerGone(const Entry& e) const {
    GameObject* owner = e.owner.get();
    return !owner || owner->isDestroying() || owner->activationEpoch() != e.epoch ||
           !owner->activeInHierarchy();
}

// A coroutine's wait lives in its promise, rewritten at each co_await; a delayed call keeps its
// wait in the entry.
const RoutineWait& Scheduler::WaitOf(const Entry& e) const {
    return e.coroutine ? e.coroutine.promise().wait : e.wait;
}

void Scheduler::Tick() {
    // Index loop: what runs may start or stop others; new entries wait at least a frame anyway.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead) continue;
        if (OwnerGone(entries_[i])) {
            entries_[i].dead = true;
            continue;
        }
        if (!WaitOf(entries_[i]).Over()) continue;
        if (entries_[i].coroutine) {
            // The handle is copied and the entry looked up again by index, because the routine may
            // add entries and make the vector reallocate.
            Routine::Handle h = entries_[i].coroutine;
            h.resume();
            if (h.done()) entries_[i].dead = true;
        } else {
            // The entry is dead before its action runs, so the action sees itself as no longer
            // running. Moving the action out keeps it in place if entries_ grows meanwhile.
            entries_[i].dead = true;
            auto action = std::move(entries_[i].action);
            if (action) action();
        }
    }
    Compact();
}

void Scheduler::Compact() {
    for (auto& e : entries_) {
        if (e.dead && e.coroutine) {
            e.coroutine.destroy();
            e.coroutine = {};
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

void Scheduler::Clear() {
    for (auto& e : entries_)
        e.dead = true;
    Compact();
}

}  // namespace engine

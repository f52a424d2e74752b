/*
 * Passes work between threads through a mutex-guarded deque, filled at the back by Enqueue and
 * emptied from the front by RunOne, which RunAll repeats.
 */
#include "services/action_queue.h"

#include <utility>

#include "engine/app/frame_pacing.h"

namespace pinwood {

void ActionQueue::Enqueue(Action action) {
    if (!action) return;
    {
        std::lock_guard lock(mutex_);
        actions_.push_back(std::move(action));
    }
    engine::FramePacing::Wake();  // a window waiting for its next frame runs it now
}

void ActionQueue::RunAll() {
    while (RunOne()) {
    }
}

bool ActionQueue::RunOne() {
    Action action;
    {
        std::lock_guard lock(mutex_);
        if (actions_.empty()) return false;
        action = std::move(actions_.front());
        actions_.pop_front();
    }
    // std::mutex is not recursive: with the lock still held, an action calling Enqueue would
    // deadlock.
    action();
    return true;
}

size_t ActionQueue::size() const {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

}  // namespace pinwood

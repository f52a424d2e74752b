#pragma once
// A queue of parameterless actions that any thread may add to and the main thread drains once a frame: the
// hand-off point for work that must run on the main thread or wait until a service is ready.

#include <deque>
#include <functional>
#include <mutex>

namespace pinwood {

class ActionQueue {
  public:
    using Action = std::function<void()>;

    /// Any thread. Empty actions are ignored.
    void Enqueue(Action action);
    /// Main thread: runs actions oldest first until the queue is empty, so actions they enqueue run in the
    /// same drain. Each action is popped under the lock and run outside it, so it may enqueue freely.
    void RunAll();
    /// Main thread: runs the oldest action; false when there was none.
    bool RunOne();
    size_t size() const;
    bool empty() const { return size() == 0; }

  private:
    mutable std::mutex mutex_;
    std::deque<Action> actions_;
};

}  // namespace pinwood

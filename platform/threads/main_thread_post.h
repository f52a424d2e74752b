#pragma once
// How platform work running on a worker thread hands an action to the main thread: the caller gives one
// that queues it where the main thread drains once a frame (the bridge's queue in the game).

#include <functional>

namespace platform {

/// Hands an action to the main thread; callable from any thread.
using MainThreadPost = std::function<void(std::function<void()>)>;

}  // namespace platform

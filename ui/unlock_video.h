#pragma once
// How the level list pays for opening a level beyond the player's progress: the unlock event, then a
// rewarded video whose reward opens it.

#include <functional>

namespace pinwood {

class UnlockVideo {
  public:
    /// Sends the unlock event, then asks a video; `paid` runs on the main thread only when it paid out.
    static void Ask(std::function<void()> paid);
};

}  // namespace pinwood

#pragma once
// Where the look offers and the shop ask for a rewarded video and report what the player pressed. A video
// request waits here until it is answered: paid runs the request's action, anything else drops it.

#include <functional>
#include <string_view>

namespace pinwood {

class RewardVideo {
  public:
    /// Asks for a video; `paid` runs only once the viewer has earned the reward.
    static void Show(std::function<void()> paid);
    static void SendEvent(std::string_view name);
    /// Ends the waiting request: `earned` runs its action, otherwise it is dropped. Nothing waiting: no-op.
    static void Answer(bool earned);
    static bool waiting();
};

}  // namespace pinwood

#pragma once
// A simulated rewarded video playing. Headless it is a timer on the virtual unscaled clock: watched to the
// end after `seconds`, or closed by the viewer after kSkipSeconds when the network's behaviour is skip.

#include <functional>
#include <string>

#include "engine/scene/game_object.h"

namespace platform {

class AdVideo {
  public:
    static constexpr float kSkipSeconds = 1.0f;

    /// `done(true)` when the video was watched to the end, `done(false)` when it was closed early. The
    /// playback belongs to `owner` and dies with it.
    static void Play(engine::GameObject& owner, const std::string& network, float seconds, bool viewerSkips,
                     std::function<void(bool watchedToEnd)> done);
};

}  // namespace platform

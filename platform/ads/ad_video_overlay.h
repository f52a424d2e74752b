#pragma once
// A simulated rewarded video on screen: a full-screen overlay over the board and the HUD (which it keeps
// every tap from) with a panel "Rewarded video", the network's name, a countdown on the unscaled clock and
// a close button. Watched to the end it reports so; the close button (or, when the network's behaviour is
// skip, the viewer after kSkipSeconds) closes it early. Headless it runs the same way on the virtual clock.

#include <functional>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace platform {

class AdVideoOverlay : public engine::Component {
  public:
    static constexpr float kSkipSeconds = 1.0f;
    static constexpr int kSortOrder = 1000;  ///< above every game canvas

    /// Shows a video of `seconds` under `owner` (it dies with it). `done(true)` when watched to the end,
    /// `done(false)` when closed early; then the overlay goes.
    static AdVideoOverlay& Play(engine::GameObject& owner, const std::string& network, float seconds,
                                bool viewerSkips, std::function<void(bool watchedToEnd)> done);
    /// The overlay on screen, if any.
    static AdVideoOverlay* Showing();

    /// Closes the video before its end: nothing is paid.
    void Close();
    float secondsLeft() const { return secondsLeft_; }

    void Update() override;

  private:
    void Finish(bool watchedToEnd);
    void ShowCountdown();

    std::function<void(bool)> done_;
    float secondsLeft_ = 0;
    float skipAt_ = -1;  ///< seconds watched when the viewer closes it; negative: never
    float watched_ = 0;
    engine::Ref<engine::Text> countdown_;
};

}  // namespace platform

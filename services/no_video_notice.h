#pragma once
// A line of text in front of every screen for a moment when a rewarded video was asked for and no network
// had one to show: without it a tap on any video button (undo, a locked level or look, the reward button,
// the gift) would look like it did nothing. Taps go through it.

#include "engine/scene/game_object.h"

namespace pinwood {

class NoVideoNotice : public engine::Component {
  public:
    static constexpr float kSeconds = 2.0f;
    static constexpr const char* kText = "NO VIDEO RIGHT NOW, TRY AGAIN SOON";

    /// Shows the notice under `owner` for kSeconds of unscaled time; one already up starts its time again.
    static NoVideoNotice& Show(engine::GameObject& owner);
    /// The notice on screen, if any.
    static NoVideoNotice* Showing();

    void Update() override;

  private:
    float secondsLeft_ = 0;
};

}  // namespace pinwood

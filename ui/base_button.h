#pragma once
// The shop's and the layouts' button: a 0.1 s swell each way on real time, so it moves even while the game
// is paused; "sfx_button"; no colour transition.

#include "ui/swell_button.h"

namespace pinwood {

class BaseButton : public SwellButton {
  public:
    static constexpr float kSwellSeconds = 0.1f;

    BaseButton() : SwellButton(kSwellSeconds, engine::TimeBase::Unscaled, "sfx_button") {}
    void Awake() override;
};

}  // namespace pinwood

#pragma once
// The layouts' quick button: a 0.05 s swell each way on game time (it waits while the game is paused);
// "sfx_ui_select"; the colour transition stays as the layout set it.

#include "ui/swell_button.h"

namespace pinwood {

class ButtonEffect : public SwellButton {
  public:
    static constexpr float kSwellSeconds = 0.05f;

    ButtonEffect() : SwellButton(kSwellSeconds, engine::TimeBase::Scaled, "sfx_ui_select") {}
};

}  // namespace pinwood

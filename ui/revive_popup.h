#pragma once
// Offered when the board is stuck: a rewarded video takes one pinning screw off the board, while a 5 s
// countdown (real time) runs out towards giving the level up. While any video covers the game the
// countdown holds, since the player cannot reach the popup then.

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "ui/offer_popup.h"

namespace pinwood {

class RevivePopup : public OfferPopup {
  public:
    static constexpr float kCountdownSeconds = 5;
    /// Fill steps between ticks of the countdown sound.
    static constexpr float kTickStep = 0.2f;

    /// Countdown bar, filled from 0 to 1; set by the layout.
    engine::Ref<engine::Image> imagefill;
    /// The running countdown; paused on close and on revive.
    engine::Ref<engine::Tween> sequence;
    /// A revive video was asked for in this opening: the countdown's end no longer gives up.
    bool isRevive = false;

    void OnOpen(Answer answer);
    /// The revive button.
    void OnRevive();
    /// The give-up button; also the end of the countdown.
    void OnClose();
    void CountDown();
    /// Countdown sounds played in this countdown.
    int ticks() const { return ticks_; }

    void Update() override;
    void OnDisable() override;

  private:
    void OnCountdown(float value);
    void PauseCountdown();

    int ticks_ = 0;
    bool heldForVideo_ = false;
};

}  // namespace pinwood

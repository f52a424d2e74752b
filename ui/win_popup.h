#pragma once
// The popup after a won level: frames the finished board, celebrates, grows its buttons in turn and asks
// the rate controller whether to offer a rating. Next, replay and select level each run behind the screen
// fade and close the popup at full cover; only the first of them runs per opening.

#include <vector>

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "services/cross_ads_event.h"

namespace pinwood {

class RewardButton;

class WinPopup : public engine::Component {
  public:
    static constexpr float kCameraSeconds = 0.5f;
    static constexpr float kBoardScaleSeconds = 0.5f;
    static constexpr float kRateCheckSeconds = 0.5f;
    static constexpr float kPanelFadeSeconds = 1.0f;
    static constexpr float kCharacterFadeSeconds = 0.3f;
    static constexpr float kButtonGrowSeconds = 0.25f;

    // Set by the layout; owned by the scene.
    engine::Ref<engine::CanvasGroup> container;
    /// Win effects: played on open, stopped on close (each with the systems below it).
    std::vector<engine::Ref<engine::ParticleSystem>> fxWin;
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> replayButton;
    /// "LEVEL n" under the title: the level just won, written at each opening.
    engine::Ref<engine::Text> levelLabel;
    /// The look offer: hidden on open, re-rolled and shown once the buttons have grown.
    engine::Ref<RewardButton> rewardButton;
    /// The promotion above the buttons: shown on open, hidden on close.
    engine::Ref<CrossAdsEvent> crossAds;
    /// Armed on open; the first action takes it.
    bool hasClick = false;

    void OnOpen();
    void OnClose();
    void OnClickNextLevel();
    void OnClickReplayLevel();
    void OnClickSelectLevel();

  private:
    void GrowButtons();
    bool TakeClick();
    /// Keeps a tween of this opening so that closing can stop it.
    engine::Tween& Own(engine::Tween& tween);
    void StopTweens();

    /// What an opening started; a close stops whatever still runs, or it would play into the next opening.
    std::vector<engine::Ref<engine::Tween>> tweens_;
};

}  // namespace pinwood

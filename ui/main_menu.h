#pragma once
// The main menu's own behaviour: each time it shows, the logo drops in ("Logo_Start") and then sways
// ("Logo_Idle", looping). The logo and the menu's backdrop are world pictures that ride on the camera,
// shown and hidden with the menu, and kept the size of the camera's view. Its list button leads to the level
// list.

#include "engine/anim/listener_list.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "services/cross_ads_event.h"

namespace pinwood {

class MainMenu : public engine::Component {
  public:
    /// The logo; set by the layout, owned by the scene.
    engine::Ref<engine::SkeletonAnimation> skeleton;
    /// The backdrop behind the logo; set by the layout.
    engine::Ref<engine::SpriteRenderer> backdrop;
    /// The promotion under the menu's buttons; set by the layout.
    engine::Ref<CrossAdsEvent> crossAds;

    /// Starts the logo's entrance.
    void Active();
    /// The menu's list button: the level list behind the fade.
    void OnClickSelectLevel();
    /// The menu's workshop button: the player's own boards behind the fade.
    void OnClickWorkshop();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void ShowArt(bool shown);

    engine::ListenerConnection logoDone_;
};

}  // namespace pinwood

#pragma once
// The breaking skill's guide: a figure with a mallet that waits while the skill is armed, flies to the
// screw the player taps and knocks it out at the blow of its strike. Opened after the skill's video; closed
// at the end of the strike or by a tap on the cancel area. Owned by the screen controller.

#include <functional>

#include "engine/anim/listener_list.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace pinwood {

class Level;

class SkillGuide : public engine::Component {
  public:
    /// The figure; its "broken" animation carries the one event of the blow.
    engine::Ref<engine::SkeletonAnimation> skeleton;
    /// Where the figure waits while armed.
    engine::Ref<engine::GameObject> startPos;
    /// The words telling the player what to do while armed; shown and hidden with the guide.
    engine::Ref<engine::GameObject> banner;

    static constexpr float kFlySeconds = 0.5f;

    /// Arms the skill on the level in play: hides the HUD, shows the figure waiting at `startPos`.
    void Open();
    /// Sends the figure to `pos` and strikes; `callback` runs at the blow. A newer call replaces the stored
    /// callback, so only the last screw tapped breaks.
    void Broken(engine::Vec2 pos, std::function<void()> callback);
    /// Disarms the skill, gives the HUD back and hides the guide.
    void Close();
    /// Armed or striking.
    bool isOpen() const;

    /// A guide left open by a level that went away (the player left the screen) closes itself.
    void Update() override;

  private:
    void OnComplete(const engine::TrackEntry& entry);

    std::function<void()> callback_;
    engine::Ref<Level> level_;
    engine::Ref<engine::Tween> flight_;
    engine::ListenerConnection completeListener_, eventListener_;
};

}  // namespace pinwood

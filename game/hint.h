#pragma once
// A hand that shows a path: it pops in at the start of a drawn line, then runs along the line as a smooth
// curve on real time and goes. A display piece for the scene's own bindings; the level's walkthrough uses
// its markers instead.

#include "engine/anim/listener_list.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/math/vec.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace pinwood {

class Hint : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<engine::GameObject> hand;
    /// The path to follow, and a second one that UserTelePort switches to.
    engine::Ref<engine::LineRenderer> line, lineTele;

    /// Seconds of the run per point of the line.
    static constexpr float kSecondsPerPoint = 0.05f;

    /// Shows the line and the hand at its first point; when the hand has popped in it runs the line.
    void Show();
    void ShowHand(engine::Vec2 position);
    void HideHand();
    void Hide();
    void UserTelePort();

    /// The point a curve through `points` passes at `t` (0 to 1), each stretch between two points taking
    /// an equal share; the first and last points are held at the ends.
    static engine::Vec3 CatmullRom(const std::vector<engine::Vec3>& points, float t);

  private:
    void OnComplete(const engine::TrackEntry& entry);
    void Run();

    engine::Vec2 startPos_, endPos_;
    engine::ListenerConnection completeListener_;
};

}  // namespace pinwood

#pragma once
// A general reader of the primary pointer: raises press, hold and release events and detects swipes. The
// board's rules do not use it; the scene binds its events. Screen positions here are pixels with y up, so
// a swipe up is a move up the screen.

#include <functional>
#include <limits>

#include "engine/math/vec.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace pinwood {

class InputManager : public engine::Component {
  public:
    float swipeThreshold = 10;   ///< minimum travel in pixels, per axis, between two hold frames
    float timeThreshold = 0.3f;  ///< seconds after the press during which swipes count
    /// Empty when unbound; raised from Update.
    std::function<void()> OnSwipeLeft, OnSwipeRight, OnSwipeUp, OnSwipeDown;
    /// The frame the pointer goes down outside the UI.
    std::function<void()> OnPress;
    /// Every frame the pointer is held (the frame of a press over the UI included).
    std::function<void()> OnHold;
    /// The frame the pointer is released.
    std::function<void()> OnRelease;

    void Update() override;

    /// The pointer in world space at depth 0, returned with z = 80.
    static engine::Vec3 MousePosToWorld();
    /// The pointer's screen position (y down, as the pointer reports it) with z = 0.
    static engine::Vec3 GetPos();

    /// The piece of kind T under the press point (runtime false) or the latest hold point (true), or null.
    template <class T>
    T* GetTouchObject(bool runtime) const {
        return GetTouchObject<T>(runtime ? runtimeWorldFingerDown_ : initialWorldFingerDown_);
    }
    /// The first collider's object (in query order) at `worldPos` that has a T, or null.
    template <class T>
    static T* GetTouchObject(engine::Vec3 worldPos) {
        for (engine::Collider2D* hit : engine::Physics2D::LinecastAll(worldPos.xy(), worldPos.xy())) {
            if (T* found = hit->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

  private:
    void CheckSwipe();
    static engine::Vec2 PointerYUp();
    static engine::Vec3 PointerInWorld();

    engine::Vec3 fingerDown_;
    double fingerDownTime_ =
        std::numeric_limits<double>::lowest();  // no press yet: long ago, so no swipe counts from it
    engine::Vec2 fingerUp_;
    double fingerUpTime_ = 0;
    engine::Vec3 initialWorldFingerDown_;
    engine::Vec3 runtimeWorldFingerDown_;
};

}  // namespace pinwood

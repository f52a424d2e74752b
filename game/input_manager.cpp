/*
 * Polls the pointer in Update and turns it into press, hold or release, taking at most one of
 * these branches in a frame. A press stores the time and position that CheckSwipe then measures
 * the hold frames against.
 */
#include "game/input_manager.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "game/input_util.h"

namespace pinwood {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

namespace {
// Calling an empty std::function throws, so an unbound event is skipped here.
void Raise(const std::function<void()>& event) {
    if (event) event();
}
}  // namespace

Vec2 InputManager::PointerYUp() {
    Vec2 p = Input::mousePosition();
    // On a screen 800 pixels high, a pointer at y = 100 becomes 700.
    return {p.x, engine::Camera::screenSize().y - p.y};
}

Vec3 InputManager::PointerInWorld() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    return Vec3(camera->ScreenToWorldPoint(Input::mousePosition()), 0);
}

Vec3 InputManager::MousePosToWorld() {
    Vec3 world = PointerInWorld();
    world.z = 80;
    return world;
}

Vec3 InputManager::GetPos() {
    return Vec3(Input::mousePosition(), 0);
}

void InputManager::Update() {
    double now = engine::Time::unscaledTime();
    if (Input::GetMouseButtonDown() && !InputUtil::CheckTouchUI()) {
        initialWorldFingerDown_ = PointerInWorld();
        fingerDown_ = Vec3(PointerYUp(), 0);
        fingerUp_ = fingerDown_.xy();
        fingerDownTime_ = now;
        Raise(OnPress);
    } else if (Input::GetMouseButton() || Input::GetMouseButtonDown()) {
        runtimeWorldFingerDown_ = PointerInWorld();
        fingerDown_ = Vec3(PointerYUp(), 0);
        fingerUpTime_ = now;
        Raise(OnHold);
        CheckSwipe();
    } else if (Input::GetMouseButtonUp()) {
        Raise(OnRelease);
    }
}

void InputManager::CheckSwipe() {
    if (fingerUpTime_ - fingerDownTime_ > timeThreshold) return;
    // Each axis is tested on its own. With the threshold at 10, a move of 12 right and 4 up raises
    // only OnSwipeRight, while 12 and 12 raises OnSwipeRight and then OnSwipeUp.
    float dx = fingerDown_.x - fingerUp_.x;
    if (std::abs(dx) > swipeThreshold) Raise(dx > 0 ? OnSwipeRight : OnSwipeLeft);
    float dy = fingerDown_.y - fingerUp_.y;
    if (std::abs(dy) > swipeThreshold) Raise(dy > 0 ? OnSwipeUp : OnSwipeDown);
    // Travel is measured from the last hold frame.
    fingerUp_ = fingerDown_.xy();
}

}  // namespace pinwood

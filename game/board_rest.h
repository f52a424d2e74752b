#pragma once
// Follows a board's planks after a change until every one is at rest, telling each frame in which a plank
// came to rest or left the view: the moments a board that has run out of moves can first be seen as stuck.

#include <vector>

#include "engine/scene/object.h"

namespace pinwood {

class Wood;

class BoardRest {
  public:
    /// A plank counts as slow below these speeds (units/s squared, degrees/s); the level checker uses them.
    static constexpr float kRestSqrSpeed = 0.01f;
    static constexpr float kRestSpin = 6.0f;
    /// A swinging plank is slow for a moment at each end of its swing, so rest must hold this many frames.
    static constexpr int kRestFrames = 3;

    /// Moving slower than the rest speeds, or out of the simulation.
    static bool Slow(const Wood& wood);

    /// Starts following `woods` (the level's list, which must outlive the watch) from this frame.
    void Arm(const std::vector<engine::Ref<Wood>>& woods);
    void Disarm() { woods_ = nullptr; }
    /// Still following: some plank has not yet come to rest or left the view since Arm.
    bool armed() const { return woods_ != nullptr; }
    /// One frame: true when a plank came to rest or left the view in it. Disarms once every plank is still.
    bool Step();

  private:
    struct Plank {
        int slowFrames = 0;
        bool gone = false;
    };
    const std::vector<engine::Ref<Wood>>* woods_ = nullptr;
    std::vector<Plank> planks_;
};

}  // namespace pinwood

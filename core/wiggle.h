#pragma once
// A lock that shakes when tapped: the player's cue that what they tapped is locked, on a level cell or on a
// board.

namespace engine {
class GameObject;
}

namespace pinwood {

class Wiggle {
  public:
    static constexpr float kSeconds = 0.4f, kDegrees = 18, kTurns = 3;

    /// Turns `object` back and forth about its centre, dying away to rest at no turn, on unscaled time.
    static void Play(engine::GameObject& object);
};

}  // namespace pinwood

#pragma once
// Builds the breaking skill's guide: the mallet figure in the world, where it waits, the cancel area behind
// the board and the banner that tells the player what to do.

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace pinwood {

class SkillGuide;

class SkillGuideLayout {
  public:
    /// The guide starts hidden; `screen` is the gameplay screen the banner goes on.
    static SkillGuide& Build(engine::GameObject& screen, engine::Camera& camera);
};

}  // namespace pinwood

#pragma once
// Builds the game's screens in code: the sound manager with its sources and clips, the rate controller,
// the canvas with the gameplay HUD, the main menu, the level-select screen, the win and rate popups and the
// fade, the camera framing, and last the screen controller. Every clickable object has a stable name
// (docs/automation.md lists them).

namespace engine {
class Camera;
}

namespace pinwood {

class UIController;

class ScreenLayout {
  public:
    /// Reference resolution of every layout, in canvas units (portrait).
    static constexpr float kReferenceWidth = 540, kReferenceHeight = 960;

    /// Builds everything under new root objects of the current scene. Call after the game controller has
    /// been created, so its start runs before the screen controller's. `camera` is the board camera.
    static UIController& Build(engine::Camera& camera);
};

}  // namespace pinwood

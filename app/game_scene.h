#pragma once
// Builds the game's one scene: the main camera, the game controller and the level container.

namespace pinwood {

class GameController;

class GameScene {
  public:
    /// Creates the scene's objects in the current runtime; the controller is returned for the driver.
    static GameController& Build();
    /// What opening the game screen does: loads the current level (the screen controller takes this over).
    static void OpenGamePlay(GameController& controller);
};

}  // namespace pinwood

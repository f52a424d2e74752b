#pragma once
// Builds the game's one scene: the main camera, the game controller and the level container, then the
// screens, sound and popups (the screen controller opens the game screen before the first frame).

namespace pinwood {

class GameController;

class GameScene {
  public:
    /// Creates the scene's objects in the current runtime; the controller is returned for the driver.
    /// `unlockAll` marks every level as reached before anything reads the progress.
    static GameController& Build(bool unlockAll = false);
};

}  // namespace pinwood

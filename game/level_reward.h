#pragma once
// Asks for a rewarded video on behalf of the level on the board. The benefit is granted only if, when the
// reward arrives, that same level is still on the board and in play: a reward for a level that was left,
// reloaded or won meanwhile is dropped, so it never acts on a dead or different board. In a workshop board's
// test play, hint, undo and skip are granted at once, without a video.

#include <functional>
#include <string>

namespace pinwood {

class LevelReward {
  public:
    /// Traces `kind` with outcome "asked" and asks for a video; its reward runs `grant`, or is dropped and
    /// traced "dropped" when the level it was asked for is no longer the one in play.
    static void Ask(const std::string& kind, std::function<void()> grant);
    /// A rewarded video covers the game: the lose verdict and the revive countdown wait for it.
    static bool VideoShowing();
};

}  // namespace pinwood

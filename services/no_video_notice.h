#pragma once
// What the player is told when a rewarded video brought nothing: no network had one to show, or the viewer
// closed it before its end. Without it a tap on any video button (undo, a locked level or look, the reward
// button, the gift) would look like it did nothing. Shown in the game's notice style (core/notice).

#include "core/notice.h"

namespace pinwood {

class NoVideoNotice {
  public:
    static constexpr float kSeconds = 2.0f;
    static constexpr const char* kText = "NO VIDEO RIGHT NOW, TRY AGAIN SOON";
    static constexpr const char* kClosedEarly = "No reward: the video was closed early";

    /// No video came: the notice under `owner` for kSeconds of unscaled time.
    static Notice& Show(engine::GameObject& owner) { return Notice::Show(owner, {kText, nullptr, kSeconds}); }
    /// The video was closed before it paid.
    static Notice& ShowClosedEarly(engine::GameObject& owner) {
        return Notice::Show(owner, {kClosedEarly, nullptr, kSeconds});
    }
    /// The notice on screen, if any.
    static Notice* Showing() { return Notice::Showing(); }
};

}  // namespace pinwood

#pragma once
// Keyboard and gamepad play: a ring over one of the things a tap would act on now, moved by direction keys
// or cycled in reading order, and a press that taps the ringed thing at its screen point through the same
// routing as a finger. The engine knows no targets of its own: whatever can be tapped offers them through a
// source (the UI its buttons, the game its board pieces), asked afresh whenever the ring is looked at, so a
// target that went away is never ringed. The ring shows from the first such key and hides at the next mouse
// move; Input hands it the keys.

#include <functional>
#include <optional>
#include <vector>

#include "engine/math/rect.h"

namespace engine {

struct FocusTarget {
    Rect screen;               ///< pixels, origin top left, y down; the tap lands on its centre
    const void* id = nullptr;  ///< the same thing from one asking to the next (its object, say)
};

class Focus {
  public:
    using Source = std::function<void(std::vector<FocusTarget>&)>;
    /// Adds a source of targets; the handle removes it.
    static int AddSource(Source source);
    static void RemoveSource(int handle);

    /// Every target now, in reading order (top to bottom, then left to right).
    static std::vector<FocusTarget> Targets();
    /// The ringed target while the ring shows. A ringed target that went away hands the ring to the target
    /// nearest where it was.
    static std::optional<FocusTarget> current();
    static bool shown() { return state().shown; }
    /// The identity last ringed while the ring shows, else null; asks no source, so it costs nothing.
    static const void* ringedId() { return state().shown ? state().id : nullptr; }
    static void Hide() { state().shown = false; }

    /// A direction key (screen pixels, y down): the first shows the ring, the next move it to the nearest
    /// target that way.
    static void Move(float dx, float dy);
    /// Tab / Shift+Tab: the next or previous target in reading order, wrapping.
    static void Cycle(int step);
    /// Where a press taps: the ringed target's centre; none while the ring is hidden (the press shows it).
    static std::optional<Vec2> Press();
    /// Forgets the sources and the ring (tests, a new runtime).
    static void Reset();

  private:
    struct State {
        std::vector<std::pair<int, Source>> sources;
        int nextHandle = 1;
        bool shown = false;
        const void* id = nullptr;
        Vec2 at;  // the ringed target's centre when last seen
    };
    static State& state();
    /// Shows the ring; true when it already showed (the key may act).
    static bool ShowRing();
    static void Ring(const FocusTarget& target);
};

}  // namespace engine

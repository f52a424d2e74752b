#pragma once
// Where the window opens: the size, place and fullscreen state it had when it last closed, kept in the store
// under the Window... keys (read and written by the window driver only) and put back clamped to a display
// that exists now, so a window last seen on a monitor since unplugged opens centred on the first one.

#include <vector>

#include "engine/math/rect.h"

namespace engine {

struct WindowPlacement {
    int x = 0, y = 0, width = 540, height = 960;
    bool placed = false;  ///< false: the window system centres it
    bool fullscreen = false;

    /// What the store holds, or `fallback` where it holds nothing usable.
    static WindowPlacement Stored(const WindowPlacement& fallback);
    void Store() const;
    /// Fitted to `displays` (their usable areas, the first the primary): the display holding the centre, else
    /// centred on the first; never larger than the display. Nothing to fit when no display is known.
    WindowPlacement ClampedTo(const std::vector<Rect>& displays) const;
};

}  // namespace engine

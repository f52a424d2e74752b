#pragma once
// Touch helpers shared by the board's tap handlers.

namespace pinwood {

class InputUtil {
  public:
    /// True when the primary pointer lies over any UI element: board handlers ignore such taps.
    static bool CheckTouchUI();
};

}  // namespace pinwood

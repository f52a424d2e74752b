/*
 * Runs the bound close callback on each touch, if one is set.
 */
#include "game/mouse_down.h"

namespace pinwood {

void MouseDown::OnPointerDown() {
    if (closeGuide_) closeGuide_();
}

}  // namespace pinwood

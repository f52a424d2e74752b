/*
 * Runs the SwellButton wake-up first, so the None transition set afterwards stands.
 */
#include "ui/base_button.h"

namespace pinwood {

void BaseButton::Awake() {
    SwellButton::Awake();
    transition = Transition::None;
}

}  // namespace pinwood

/*
 * Interpolates x between the markers: from 2 to 10 at fillAmount 0.25 gives 4; z is set to 0.
 */
#include "core/target_fill_amount.h"

namespace pinwood {

void TargetFillAmount::FixedUpdate() {
    engine::Image* image = fillImage.get();
    if (!image || !min || !max) return;
    float from = min->transform().position().x, to = max->transform().position().x;
    float x = from + (to - from) * image->fillAmount;
    transform().SetPosition(engine::Vec3(x, transform().position().y, 0));
}

}  // namespace pinwood

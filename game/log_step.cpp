/*
 * Converts between degrees and a z-only quaternion through the half angle: 90 degrees gives z and
 * w of about 0.707.
 */
#include "game/log_step.h"

#include <cmath>

namespace pinwood {

Quaternion Quaternion::AboutZ(float degrees) {
    float half = degrees * engine::kDeg2Rad / 2;
    return {0, 0, std::sin(half), std::cos(half)};
}

float Quaternion::Degrees() const {
    return 2 * std::atan2(z, w) * engine::kRad2Deg;
}

}  // namespace pinwood

#include "game/log_step.h"

#include <cmath>

namespace pinwood {

Quaternion Quaternion::AboutZ(float degrees) {
    float half = degrees * engine::kDeg2Rad / 2;
    return {0, 0, std::sin(half), std::cos(half)};
}

}  // namespace pinwood

/*
 * Computes the named easing curves and maps each Ease value to its plain function pointer, which a
 * tween can store and call without a switch per frame.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine::easing {
namespace {
constexpr float kBack = 1.70158f;
}

float Linear(float t) {
    return t;
}

float InQuad(float t) {
    return t * t;
}

float OutQuad(float t) {
    return t * (2 - t);
}

float InOutQuad(float t) {
    // Both halves meet at 0.5: at t = 0.5 the second gives 1 - 2 * 0.25.
    if (t < 0.5f) return 2 * t * t;
    float u = 1 - t;
    return 1 - 2 * u * u;
}

// t^2 ((k + 1) t - k), written around (t - 1) so that InBack(1) is exactly 1 in float arithmetic.
float InBack(float t) {
    // Halfway, the bracket is about -0.351, so the result is about -0.088, below the start.
    return t * t * ((kBack + 1) * (t - 1) + 1);
}

// The mirror image keeps both endpoints exact.
float OutBack(float t) {
    return 1 - InBack(1 - t);
}

float Flashes(float t, int count) {
    if (count < 1) count = 1;
    // With 3 flashes, t = 0.4 gives x = 1.2: segment 1 is falling, so the value is 0.8.
    float x = t * static_cast<float>(count);
    float segment = std::floor(x);
    // At t = 1, x equals count and would open a segment past the last. Staying in the last one
    // makes within 1, so an odd count ends at 1 and an even one at 0.
    if (segment >= static_cast<float>(count)) segment = static_cast<float>(count - 1);
    float within = x - segment;
    bool rising = static_cast<int>(segment) % 2 == 0;
    return rising ? within : 1 - within;
}

float Flash(float t) {
    return Flashes(t, 1);
}

}  // namespace engine::easing

namespace engine {

EaseFunction EaseFunctionOf(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return easing::Linear;
        case Ease::InQuad:
            return easing::InQuad;
        case Ease::OutQuad:
            return easing::OutQuad;
        case Ease::InOutQuad:
            return easing::InOutQuad;
        case Ease::InBack:
            return easing::InBack;
        case Ease::OutBack:
            return easing::OutBack;
        case Ease::Flash:
            return easing::Flash;
    }
    // Reached only by a value outside the enum, which falls back to OutQuad.
    return easing::OutQuad;
}

}  // namespace engine

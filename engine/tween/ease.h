#pragma once
// Named easings: pure functions from linear progress t in [0, 1] to eased progress. Every one of them maps
// 0 to 0 exactly; all but multi-flash curves map 1 to 1 exactly, so a tween lands on its end value.

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack, Flash };

using EaseFunction = float (*)(float);

namespace easing {

float Linear(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
/// Pulls back below 0 before rising (overshoot 1.70158).
float InBack(float t);
/// Overshoots past 1 before settling (overshoot 1.70158).
float OutBack(float t);
/// `count` flashes: a triangle wave rising 0 -> 1 in the first 1/count of the time, falling back in the
/// next, and so on; an odd count ends at 1, an even count back at 0.
float Flashes(float t, int count);
/// One flash: the value rises evenly from 0 to 1 and ends exactly at 1.
float Flash(float t);

}  // namespace easing

/// The function behind a named easing.
EaseFunction EaseFunctionOf(Ease ease);

}  // namespace engine

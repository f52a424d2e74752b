/*
 * Keeps keyframes sorted as they are added, so that Evaluate can find the pair around a time by
 * binary search.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys)
        AddKey(k.time, k.value);
}

void AnimationCurve::AddKey(float time, float value) {
    // A key with an equal time goes after the existing ones, so two keys at one time make a step.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, {time, value});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return t;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The two returns above guarantee a key on both sides of t. With keys (0,0), (0.5,1), (1,0)
    // and t 0.75, u is 0.5 and the result 0.5.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float u = (t - a.time) / span;
    return a.value * (1 - u) + b.value * u;
}

}  // namespace engine

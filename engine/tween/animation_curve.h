#pragma once
// A custom easing as data: piecewise-linear keyframes (time, value), evaluated between the keys and held
// flat before the first and after the last. A plain value; copy it freely.

#include <initializer_list>
#include <vector>

namespace engine {

class AnimationCurve {
  public:
    struct Keyframe {
        float time = 0;
        float value = 0;
    };

    /// An empty curve is the identity (linear) easing.
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    void AddKey(float time, float value);
    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine

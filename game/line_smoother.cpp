/*
 * Fills long segments with points on a cubic Hermite curve through the input, built once per axis
 * and sampled at the same time for x, y and z. Input points are copied through unchanged; added
 * ones are evenly spaced in curve time, not in distance.
 */
#include "game/line_smoother.h"

#include <algorithm>
#include <cmath>

namespace pinwood {

namespace {

// One axis as a cubic curve through the keys (time i, values[i]); a key's tangent is the mean of the slopes
// on either side of it (the one slope at an end).
class AxisCurve {
  public:
    // Values 0, 2 and 6 get the tangents 2, 3 and 4.
    explicit AxisCurve(std::vector<float> values) : values_(std::move(values)) {
        size_t n = values_.size();
        for (size_t i = 0; i < n; ++i) {
            float in = i > 0 ? values_[i] - values_[i - 1] : 0;
            float out = i + 1 < n ? values_[i + 1] - values_[i] : 0;
            tangents_.push_back(i == 0 ? out : i + 1 == n ? in : (in + out) / 2);
        }
    }
    // Needs at least two keys, which SmoothLine checks. The index stops at the second to last key,
    // so the last key is read as the end of its segment. With keys 0, 2 and 6, time 0.5 gives
    // 0.875.
    float Evaluate(float time) const {
        int i = std::clamp(static_cast<int>(time), 0, static_cast<int>(values_.size()) - 2);
        float t = time - static_cast<float>(i), t2 = t * t, t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * values_[i] + (t3 - 2 * t2 + t) * tangents_[i] +
               (-2 * t3 + 3 * t2) * values_[i + 1] + (t3 - t2) * tangents_[i + 1];
    }

  private:
    std::vector<float> values_, tangents_;
};

}  // namespace

std::vector<engine::Vec3> LineSmoother::SmoothLine(const std::vector<engine::Vec3>& inputPoints,
                                                   float segmentSize) {
    if (inputPoints.size() < 2 || !std::isfinite(segmentSize) || segmentSize <= 0) return inputPoints;
    std::vector<float> xs, ys, zs;
    for (const engine::Vec3& p : inputPoints) {
        xs.push_back(p.x);
        ys.push_back(p.y);
        zs.push_back(p.z);
    }
    AxisCurve x(xs), y(ys), z(zs);
    std::vector<engine::Vec3> out;
    for (size_t i = 0; i < inputPoints.size(); ++i) {
        out.push_back(inputPoints[i]);
        if (i + 1 == inputPoints.size()) break;
        engine::Vec3 d = inputPoints[i + 1] - inputPoints[i];
        double length = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
        // Limited before the cast so a huge ratio cannot overflow the int. A length of 1 at step
        // 0.3 gives 3 pieces, thus 2 new points; the cap of 1025 pieces gives 1024.
        int s = static_cast<int>(std::min<double>(length / segmentSize, kMaxInserted + 1));
        for (int j = 1; j < s; ++j) {
            float t = static_cast<float>(i) + static_cast<float>(j) / static_cast<float>(s);
            out.push_back({x.Evaluate(t), y.Evaluate(t), z.Evaluate(t)});
        }
    }
    return out;
}

}  // namespace pinwood

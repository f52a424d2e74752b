#pragma once
// Smooths a chain of points: each axis becomes a curve keyed at the point indices with smoothed tangents,
// and every segment at least twice the sampling step long gets points inserted along it.

#include <vector>

#include "engine/math/vec.h"

namespace pinwood {

class LineSmoother {
  public:
    /// The most points one segment may gain.
    static constexpr int kMaxInserted = 1024;

    /// A step that is not finite or not above zero smooths nothing (the points come back as given).
    static std::vector<engine::Vec3> SmoothLine(const std::vector<engine::Vec3>& inputPoints,
                                                float segmentSize);
};

}  // namespace pinwood

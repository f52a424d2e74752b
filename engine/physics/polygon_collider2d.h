#pragma once
// One or more convex paths in the object's local space (offset added). Several paths make a compound shape:
// a plank with holes is its solid convex pieces, the hole areas left open. A path that is not convex is
// logged and its convex hull used; a degenerate one is logged and skipped.

#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
  public:
    /// Starts as a unit square, like a fresh box.
    PolygonCollider2D();
    /// Made with its paths, so its first fixtures are its only ones (setting them after AddComponent
    /// builds the fixtures twice).
    explicit PolygonCollider2D(std::vector<std::vector<Vec2>> paths);

    int pathCount() const { return static_cast<int>(paths_.size()); }
    const std::vector<Vec2>& GetPath(int index) const { return paths_.at(index); }
    /// Replaces every path with this one.
    void SetPath(std::vector<Vec2> points);
    void SetPaths(std::vector<std::vector<Vec2>> paths);

  protected:
    void BuildShapes(const Affine2& toBody, Shapes& out) const override;

  private:
    std::vector<std::vector<Vec2>> paths_;
};

}  // namespace engine

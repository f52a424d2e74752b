#pragma once
// Draws a polyline of some width through its points, in world space or in the object's local space. The
// width goes from startWidth at the first point to endWidth at the last, by length along the line.

#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class LineRenderer : public Renderer {
  public:
    /// True: points are world positions; false: they are in the object's local space.
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    /// The material colour every vertex is tinted with.
    Color color = Color::White();
    /// Optional; stretched once along the line when set.
    std::shared_ptr<Texture> texture;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count);
    /// Out-of-range indices are ignored.
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }

    void Draw(RenderContext& context) override;

  private:
    std::vector<Vec3> positions_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine

#pragma once
// Draws a polyline of some width through its points, in world space or in the object's local space. The
// width goes from startWidth at the first point to endWidth at the last, by length along the line. A texture
// is either stretched once along the whole line or repeated along it like a rope's twist.

#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

enum class LineTextureMode {
    Stretch,  ///< one copy from the first point to the last
    Tile,     ///< a copy every (mean width x the texture's width / height) of length, from the first point
};

class LineRenderer : public Renderer {
  public:
    /// True: points are world positions; false: they are in the object's local space.
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    /// The material colour every vertex is tinted with.
    Color color = Color::White();
    /// Optional; drawn as `textureMode` says, its height across the line.
    std::shared_ptr<Texture> texture;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    /// The most copies a tiled texture is cut into; a longer line stretches each copy.
    static constexpr float kMaxTiles = 4096;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count);
    /// Out-of-range indices are ignored.
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }

    void Draw(RenderContext& context) override;

  private:
    /// The length one copy of the texture covers; 0 when the texture is stretched.
    float TileLength(float total) const;

    std::vector<Vec3> positions_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine

#pragma once
// Draws a polyline of some width through its points, in world space or in the object's local space. The
// width goes from startWidth at the first point to endWidth at the last, by length along the line. A texture
// is either stretched once along the whole line or repeated along it like a rope's twist.

#include <cstdint>
#include <memory>
#include <optional>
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
    /// Works out the strip's corners in the world for `points`; false when there is nothing to draw.
    bool BuildStrip(const std::vector<Vec2>& points);

    /// One corner of the strip in the world, with its texture coordinates.
    struct Corner {
        Vec2 world, uv;
    };
    std::vector<Vec3> positions_;
    // The strip is built again only when what shapes it changes: the points in the world, the widths or
    // the texture's tiling. Each frame only places its corners on the screen.
    struct Shape {
        std::vector<Vec2> points;
        float startWidth = 0, endWidth = 0;
        uint64_t texture = 0;  ///< the texture's serial; 0 for none
        LineTextureMode mode = LineTextureMode::Stretch;
        bool operator==(const Shape&) const = default;
    } built_;
    bool drawable_ = false;
    // The corners on the screen are placed again only when the strip, the camera's view or the colour
    // changed; the view is known by where two world points land.
    struct Placed {
        Vec2 origin, unit;
        Color color;
        bool operator==(const Placed&) const = default;
    };
    std::optional<Placed> placed_;
    std::vector<Vec2> points_;
    std::vector<Corner> strip_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine

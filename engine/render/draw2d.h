#pragma once
// Shape helpers every renderer draws through: textured or coloured quads, filled polygons and circles,
// either in screen pixels or in world space mapped through the context's camera.

#include <array>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"

namespace engine {

class Draw2D {
  public:
    /// Texture coordinates of a whole image for corners bottom-left, bottom-right, top-right, top-left.
    static constexpr std::array<Vec2, 4> kFullUv{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};

    /// Corners in screen pixels, in the order bottom-left, bottom-right, top-right, top-left of the image.
    static void Quad(RenderDevice& device, const Texture* texture, const std::array<Vec2, 4>& corners,
                     Color color, const std::array<Vec2, 4>& uvs = kFullUv);
    /// `local` is a rectangle in the space of `localToWorld`; flips mirror the image inside it.
    static void WorldQuad(RenderContext& context, const Texture* texture, const Affine2& localToWorld,
                          Rect local, Color color, bool flipX = false, bool flipY = false);
    /// A simple polygon (no self-crossings, either winding) filled with one colour, in screen pixels.
    static void Polygon(RenderDevice& device, std::span<const Vec2> points, Color color);
    static void WorldPolygon(RenderContext& context, const Affine2& localToWorld, std::span<const Vec2> local,
                             Color color);
    /// Textured triangles given in the space of `localToWorld`: `uvs` pairs with `local`, `indices` are
    /// triples.
    static void WorldMesh(RenderContext& context, const Texture* texture, const Affine2& localToWorld,
                          std::span<const Vec2> local, std::span<const Vec2> uvs,
                          std::span<const int> indices, Color color);
    static void Circle(RenderDevice& device, Vec2 center, float radius, Color color, int segments = 32);
    static void WorldCircle(RenderContext& context, Vec2 center, float radius, Color color,
                            int segments = 32);

    /// World point to screen pixels through the context's camera.
    static Vec2 ToScreen(const RenderContext& context, Vec2 world);
    /// Ear clipping of a simple polygon: index triples into `points`.
    static std::vector<int> Triangulate(std::span<const Vec2> points);
};

}  // namespace engine

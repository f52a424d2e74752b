/*
 * Turns shapes into triangles with a colour per vertex and hands them to the render device. The
 * world-space calls first map their points through the object's transform and the camera to
 * pixels, then mostly go on to their screen-space counterparts; a mesh brings its own indices and
 * goes straight to the device. Filled polygons are cut into triangles after that mapping, on the
 * pixel positions. Nothing is kept between calls.
 */
#include "engine/render/draw2d.h"

#include <algorithm>
#include <numeric>

#include "engine/math/polygon.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// Expects a, b, c counter-clockwise, so an inside point is left of each edge. A point exactly on
// an edge counts as inside and keeps the ear from being cut.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b), d3 = Vec2::Cross(a - c, p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

}  // namespace

Vec2 Draw2D::ToScreen(const RenderContext& context, Vec2 world) {
    return context.camera.WorldToScreenPoint(world);
}

void Draw2D::Quad(RenderDevice& device, const Texture* texture, const std::array<Vec2, 4>& corners,
                  Color color, const std::array<Vec2, 4>& uvs) {
    std::array<Vertex, 4> vertices;
    for (size_t i = 0; i < 4; ++i)
        vertices[i] = {corners[i], color, uvs[i]};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
    device.DrawTriangles(texture, vertices, kIndices);
}

void Draw2D::WorldQuad(RenderContext& context, const Texture* texture, const Affine2& localToWorld,
                       Rect local, Color color, bool flipX, bool flipY) {
    Vec2 lo = local.min(), hi = local.max();
    std::array<Vec2, 4> corners{Vec2{lo.x, lo.y}, Vec2{hi.x, lo.y}, Vec2{hi.x, hi.y}, Vec2{lo.x, hi.y}};
    const Camera::ScreenMapping toScreen = context.camera.WorldToScreen();
    for (Vec2& corner : corners)
        corner = toScreen(localToWorld.Apply(corner));
    std::array<Vec2, 4> uvs = kFullUv;
    // Flips change the texture coordinates, not the corners, so the quad covers the same pixels:
    // with flipX the bottom-left corner reads u = 1 instead of 0.
    for (Vec2& uv : uvs) {
        if (flipX) uv.x = 1 - uv.x;
        if (flipY) uv.y = 1 - uv.y;
    }
    Quad(context.device, texture, corners, color, uvs);
}

// Cuts off one convex corner at a time until three points remain, so n points give n - 2
// triangles. A counter-clockwise square 0, 1, 2, 3 loses ear (3, 0, 1) first, and the fan at the
// end adds (1, 2, 3).
std::vector<int> Draw2D::Triangulate(std::span<const Vec2> points) {
    std::vector<int> triangles;
    if (points.size() < 3) return triangles;
    std::vector<int> ring(points.size());
    std::iota(ring.begin(), ring.end(), 0);
    if (SignedArea(points) < 0) std::reverse(ring.begin(), ring.end());  // work counter-clockwise
    triangles.reserve((points.size() - 2) * 3);
    // Caps the corner tests at n squared, since a self-crossing or collinear outline may run out
    // of ears and would otherwise loop forever.
    size_t guard = 0;
    for (size_t i = 0; ring.size() > 3 && guard < points.size() * points.size(); ++guard) {
        size_t n = ring.size();
        int ia = ring[(i + n - 1) % n], ib = ring[i % n], ic = ring[(i + 1) % n];
        Vec2 a = points[ia], b = points[ib], c = points[ic];
        // Only a strictly convex corner qualifies; a straight or reflex one is passed over.
        bool ear = Vec2::Cross(b - a, c - b) > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            int ik = ring[k];
            if (ik != ia && ik != ib && ik != ic && InTriangle(points[ik], a, b, c)) ear = false;
        }
        if (ear) {
            triangles.insert(triangles.end(), {ia, ib, ic});
            // The index i keeps growing past the ring, hence the modulo. It stays put after a cut,
            // because the ring has closed up and another corner is now due.
            ring.erase(ring.begin() + static_cast<long>(i % n));
        } else {
            ++i;
        }
    }
    // What is left (a triangle, or a degenerate rest the guard gave up on) is fanned.
    for (size_t k = 1; k + 1 < ring.size(); ++k)
        triangles.insert(triangles.end(), {ring[0], ring[k], ring[k + 1]});
    return triangles;
}

void Draw2D::Polygon(RenderDevice& device, std::span<const Vec2> points, Color color) {
    std::vector<int> indices = Triangulate(points);
    // Fewer than three points give no triangles, so nothing is sent to the device.
    if (indices.empty()) return;
    std::vector<Vertex> vertices;
    vertices.reserve(points.size());
    for (Vec2 p : points)
        vertices.push_back({p, color, {0, 0}});
    device.DrawTriangles(nullptr, vertices, indices);
}

void Draw2D::WorldPolygon(RenderContext& context, const Affine2& localToWorld, std::span<const Vec2> local,
                          Color color) {
    std::vector<Vec2> screen;
    screen.reserve(local.size());
    const Camera::ScreenMapping toScreen = context.camera.WorldToScreen();
    for (Vec2 p : local)
        screen.push_back(toScreen(localToWorld.Apply(p)));
    // The mapping to pixels turns y over and so reverses the winding, which the triangulation
    // accepts either way.
    Polygon(context.device, screen, color);
}

void Draw2D::WorldMesh(RenderContext& context, const Texture* texture, const Affine2& localToWorld,
                       std::span<const Vec2> local, std::span<const Vec2> uvs, std::span<const int> indices,
                       Color color) {
    // Each vertex takes the uv of the same index, so the counts must match. The indices are passed
    // on as given and must lie within the points.
    if (indices.empty() || uvs.size() != local.size()) return;
    std::vector<Vertex> vertices;
    vertices.reserve(local.size());
    const Camera::ScreenMapping toScreen = context.camera.WorldToScreen();
    for (size_t i = 0; i < local.size(); ++i)
        vertices.push_back({toScreen(localToWorld.Apply(local[i])), color, uvs[i]});
    context.device.DrawTriangles(texture, vertices, indices);
}

void Draw2D::Circle(RenderDevice& device, Vec2 center, float radius, Color color, int segments) {
    if (segments < 3 || radius <= 0) return;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(segments + 1);
    indices.reserve(segments * 3);
    vertices.push_back({center, color, {0.5f, 0.5f}});
    for (int i = 0; i < segments; ++i) {
        float angle = 2 * kPi * i / segments;
        Vec2 dir{std::cos(angle), std::sin(angle)};
        vertices.push_back({center + dir * radius, color, {0.5f + dir.x / 2, 0.5f - dir.y / 2}});
        // Vertex 0 is the centre and the rim starts at 1. The modulo closes the fan: with 32
        // segments the last triangle is (0, 32, 1).
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % segments});
    }
    device.DrawTriangles(nullptr, vertices, indices);
}

void Draw2D::WorldCircle(RenderContext& context, Vec2 center, float radius, Color color, int segments) {
    Vec2 screenCenter = ToScreen(context, center);
    float unitsPerPixel = context.camera.UnitsPerPixel();
    // A viewport without height yields 0 here, which cannot divide the radius.
    if (unitsPerPixel <= 0) return;
    // With a half height of 5 on a 1920 pixel viewport, a radius of 1 unit becomes 192 pixels.
    float pixels = radius / unitsPerPixel;
    Circle(context.device, screenCenter, pixels, color, segments);
}

}  // namespace engine

/*
 * Builds quads and cuts meshes to a rectangle. ClipTo takes each triangle through four passes of
 * ClipPolygon, one per edge, each fed the result of the one before, and splits what remains into
 * triangles again. Indices refer to positions in vertices, so both AddQuad and ClipTo offset them
 * by the vertex count taken before adding.
 */
#include "engine/ui/ui_mesh.h"

namespace engine {
namespace {

Vertex Mix(const Vertex& a, const Vertex& b, float t) {
    return {Vec2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t),
            Vec2::Lerp(a.uv, b.uv, t)};
}

// One edge of the clip rectangle: the signed distance of a point inside it is >= 0.
template <class Distance>
std::vector<Vertex> ClipPolygon(const std::vector<Vertex>& in, Distance distance) {
    std::vector<Vertex> out;
    for (size_t i = 0; i < in.size(); ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % in.size()];
        float da = distance(a.position), db = distance(b.position);
        if (da >= 0) out.push_back(a);
        // The signs differ, so da - db is not zero and the share lies between 0 and 1: da 3 and db
        // -1 give 0.75.
        if ((da >= 0) != (db >= 0)) out.push_back(Mix(a, b, da / (da - db)));
    }
    return out;
}

}  // namespace

void UiMesh::AddQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color) {
    int first = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i)
        vertices.push_back({corners[i], color, uvs[i]});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void UiMesh::MultiplyAlpha(float alpha) {
    for (Vertex& v : vertices)
        v.color.a *= alpha;
}

void UiMesh::ClipTo(const Rect& clip) {
    UiMesh out;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::vector<Vertex> polygon{vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
        polygon = ClipPolygon(polygon, [&](Vec2 p) { return p.x - clip.x; });
        polygon = ClipPolygon(polygon, [&](Vec2 p) { return clip.x + clip.width - p.x; });
        polygon = ClipPolygon(polygon, [&](Vec2 p) { return p.y - clip.y; });
        polygon = ClipPolygon(polygon, [&](Vec2 p) { return clip.y + clip.height - p.y; });
        if (polygon.size() < 3) continue;
        int first = static_cast<int>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), polygon.begin(), polygon.end());
        // Clipping a triangle leaves a convex polygon, so a fan from its first vertex covers it:
        // five vertices give (0, 1, 2), (0, 2, 3) and (0, 3, 4), each offset by first.
        for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k)
            out.AddTriangle(first, first + k, first + k + 1);
    }
    *this = std::move(out);
}

}  // namespace engine

#pragma once
// The triangles one graphic draws, in screen pixels, before the canvas applies group alpha and clipping.

#include <array>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/render_device.h"

namespace engine {

struct UiMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int AddVertex(const Vertex& v) {
        vertices.push_back(v);
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    /// A quad from corners lower left, upper left, upper right, lower right (as the rectangle's own axes
    /// see them) with the matching texture coordinates.
    void AddQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color);
    void MultiplyAlpha(float alpha);
    /// Cuts every triangle to the axis-aligned screen rectangle `clip`, interpolating colour and uv, so
    /// what lies outside is never drawn whatever the device.
    void ClipTo(const Rect& clip);
};

}  // namespace engine

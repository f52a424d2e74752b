/*
 * Records each accepted draw call into frame-wide lists that BeginFrame empties, while the running
 * totals carry on across frames.
 */
#include "engine/render/null_render_device.h"

#include <algorithm>

namespace engine {

void NullRenderDevice::BeginFrame(Color clear) {
    clearColor = clear;
    calls.clear();
    vertices.clear();
    indices.clear();
}

void NullRenderDevice::DrawTriangles(const Texture* texture, std::span<const Vertex> drawn,
                                     std::span<const int> drawnIndices) {
    auto outside = [](const Vertex& v) { return v.uv.x < 0 || v.uv.x > 1 || v.uv.y < 0 || v.uv.y > 1; };
    if (texture && std::any_of(drawn.begin(), drawn.end(), outside)) {
        ++refusedCalls;
        return;
    }
    // Integer division drops an incomplete last triple: 7 indices count as 2 triangles.
    int first = static_cast<int>(vertices.size()), count = static_cast<int>(drawnIndices.size() / 3);
    calls.push_back(
        {texture, first, static_cast<int>(drawn.size()), count, static_cast<int>(indices.size())});
    vertices.insert(vertices.end(), drawn.begin(), drawn.end());
    // Indices arrive relative to their own call; with 4 vertices already stored, index 2 is kept
    // as 6.
    for (int index : drawnIndices.first(3 * static_cast<size_t>(count)))
        indices.push_back(first + index);
    ++drawCalls;
    triangles += count;
}

}  // namespace engine

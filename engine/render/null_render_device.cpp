#include "engine/render/null_render_device.h"

namespace engine {

void NullRenderDevice::BeginFrame(Color clear) {
    clearColor = clear;
    calls.clear();
    vertices.clear();
}

void NullRenderDevice::DrawTriangles(const Texture* texture, std::span<const Vertex> drawn,
                                     std::span<const int> indices) {
    int count = static_cast<int>(indices.size() / 3);
    calls.push_back({texture, static_cast<int>(vertices.size()), static_cast<int>(drawn.size()), count});
    vertices.insert(vertices.end(), drawn.begin(), drawn.end());
    ++drawCalls;
    triangles += count;
}

}  // namespace engine

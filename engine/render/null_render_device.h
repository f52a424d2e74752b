#pragma once
// A render device that draws nothing: it counts frames, draw calls and triangles and keeps the current
// frame's geometry, so headless runs cost little and tests can read back what was drawn and in which order.
// It refuses what the window's device refuses: a textured call with a coordinate outside 0..1 is not drawn.

#include <cstdint>
#include <vector>

#include "engine/render/render_device.h"

namespace engine {

class NullRenderDevice final : public RenderDevice {
  public:
    /// One DrawTriangles call of the current frame; its vertices are vertices[firstVertex, +vertexCount),
    /// its triangles indices[firstIndex, +3 * triangleCount) (indices into `vertices`).
    struct DrawCall {
        const Texture* texture = nullptr;
        int firstVertex = 0, vertexCount = 0, triangleCount = 0, firstIndex = 0;
    };

    explicit NullRenderDevice(Vec2 screenSize = {1080, 1920}) : screenSize_(screenSize) {}

    Vec2 screenSize() const override { return screenSize_; }
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    void BeginFrame(Color clear) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void EndFrame() override { ++frames; }
    bool watched() const override { return watched_; }
    /// Unwatched, the device is skipped at the top of the frame: the headless game's drawing costs nothing.
    void SetWatched(bool watched) { watched_ = watched; }

    /// Totals since creation; refused calls are not in drawCalls.
    int64_t frames = 0, drawCalls = 0, triangles = 0, refusedCalls = 0;
    /// The frame being drawn (cleared by BeginFrame).
    Color clearColor;
    std::vector<DrawCall> calls;
    std::vector<Vertex> vertices;
    std::vector<int> indices;

  private:
    Vec2 screenSize_;
    bool watched_ = true;
};

}  // namespace engine

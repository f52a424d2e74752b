#pragma once
// What every renderer draws through: textured, coloured triangles in screen pixels (origin top left, y
// down). The SDL device draws them in the window; the null device only counts them (headless runs, tests).

#include <span>

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {

class Texture;

struct Vertex {
    Vec2 position;  ///< screen pixels
    Color color;
    Vec2 uv;  ///< 0..1 across the texture; a device draws nothing of a textured call with one outside
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    /// The drawable size in pixels.
    virtual Vec2 screenSize() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    /// `texture` may be null for plain coloured triangles. Indices are triples into `vertices`.
    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;
    virtual void EndFrame() = 0;
    /// Whether anyone sees or reads the frames; nothing is drawn into a device nobody watches.
    virtual bool watched() const { return true; }
};

}  // namespace engine

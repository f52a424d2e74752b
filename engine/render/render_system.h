#pragma once
// Draws the frame (runtime stage 9): every active renderer far to near by world z (larger z is farther),
// then by sorting order, then by creation, through the main camera; then every active screen overlay by
// sortOrder. Does nothing without a device, or with one nobody watches.

#include <utility>
#include <vector>

namespace engine {

class RenderDevice;
class Renderer;
class ScreenOverlay;

class RenderSystem {
  public:
    static RenderSystem& Instance();

    /// Not owned: the driver that made the device clears it before destroying it.
    void SetDevice(RenderDevice* device) { device_ = device; }
    RenderDevice* device() const { return device_; }

    void Render();

    /// Renderers drawn in the last frame.
    int renderersDrawn() const { return renderersDrawn_; }

  private:
    RenderDevice* device_ = nullptr;
    std::vector<std::pair<float, Renderer*>> keyed_;  // world z and renderer, kept to spare allocations
    std::vector<ScreenOverlay*> overlays_;
    int renderersDrawn_ = 0;
};

}  // namespace engine

#pragma once
// Draws through SDL_Renderer (SDL_RenderGeometry) into a window: linear filtering, alpha blending.
// Textures are uploaded on first use and kept in Texture::deviceHandle until the texture or this device dies.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/render_device.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

/// Which SDL render driver draws: SDL's own choice, or one named (then with SDL's draw batching on, which
/// SDL leaves off for a driver the program names).
enum class RendererChoice { Auto, OpenGL, Software };
/// "auto", "opengl" or "software"; nothing for anything else.
std::optional<RendererChoice> ParseRendererChoice(std::string_view name);

class SdlRenderDevice final : public RenderDevice {
  public:
    /// The window must outlive the device. Falls back to SDL's choice when the named driver does not open,
    /// and to a software renderer when no accelerated one opens.
    SdlRenderDevice(SDL_Window* window, bool vsync, RendererChoice choice = RendererChoice::Auto);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    /// False when no renderer could be made (the window then stays black).
    bool ok() const { return renderer_ != nullptr; }
    Vec2 screenSize() const override;
    void BeginFrame(Color clear) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void EndFrame() override;
    /// The main thread's CPU seconds inside the last present (the driver's own work, for measurements).
    double lastPresentSeconds() const { return lastPresentSeconds_; }

  private:
    void* Upload(const Texture& texture);

    SDL_Renderer* renderer_ = nullptr;
    uint32_t generation_ = 0;
    bool refusalLogged_ = false;
    double lastPresentSeconds_ = 0;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace engine

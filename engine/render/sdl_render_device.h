#pragma once
// Draws through SDL_Renderer (SDL_RenderGeometry) into a window: linear filtering, alpha blending.
// Textures are uploaded on first use and kept in Texture::deviceHandle until the texture or this device dies.
// A frame's draw calls are gathered and joined by texture: a draw goes into the last call of its texture
// when nothing drawn since overlaps it (draws that do not overlap may be drawn in either order, pixel for
// pixel), and they are sent to the renderer at EndFrame; a frame just like the one on screen (the same
// triangles of the same pictures on the same clear colour) is not sent or presented at all, so a still
// picture costs the renderer nothing. The picture is kept in a texture of the window's size: where only some
// draws changed (a character's idle loop), only the rectangle they cover, before and after, is drawn again
// there, and the texture is copied to the window. The renderer is made on a thread of its own, because making
// a software GL context takes longer than building the game's first frame: the first frame's pictures decode
// as it is drawn, and its EndFrame waits for the renderer. While it is being made nothing else may call SDL's
// video functions (the window's display connection is not shared between threads), so the window driver waits
// for it before it looks at events.

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/texture.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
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

    /// False once no renderer could be made (the window then stays black); true while one is being made.
    bool ok() const { return making_.valid() || renderer_ != nullptr; }
    /// Waits until the renderer is made (or known not to open) and logs how that went; at once afterwards.
    void WaitUntilMade();
    Vec2 screenSize() const override;
    void BeginFrame(Color clear) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void EndFrame() override;
    /// The main thread's CPU seconds the renderer took over the last frame: its draws sent, drawn and
    /// presented (the driver's own work, for measurements); 0 when it was the picture already on screen.
    double lastPresentSeconds() const { return lastPresentSeconds_; }
    /// Whether the last frame changed the picture and was presented.
    bool lastFrameChanged() const { return lastFrameChanged_; }
    /// The next frame is presented whatever it holds (the window was exposed or resized).
    void Invalidate() { shownValid_ = false; }
    /// The last frame's draws as renderers made them, and the renderer calls they were joined into.
    int lastDraws() const { return lastDraws_; }
    int lastDrawCalls() const { return static_cast<int>(frameBatches_); }
    /// The pixels the last frame's triangles cover all together (what drawing every one of them whole
    /// costs), and those it drew: none for the picture already on screen, only the changed rectangle's
    /// share of each triangle (by its bounding box) when part of the picture was drawn again.
    double lastPixelsGathered() const { return lastPixelsGathered_; }
    double lastPixelsDrawn() const { return lastPixelsDrawn_; }

  private:
    /// What the making thread hands back; it logs nothing itself, since the log is the main thread's.
    struct Made {
        SDL_Renderer* renderer = nullptr;
        std::vector<std::string> warnings;
        std::string error;  ///< why there is no renderer
    };
    /// The whole pixels a draw may touch, a pixel of margin around them for filtering.
    struct PixelBox {
        int left = 0, top = 0, right = 0, bottom = 0;
        static PixelBox Around(std::span<const Vertex> vertices);
        bool Overlaps(const PixelBox& other) const;
        void Add(const PixelBox& other);
    };
    /// One renderer call of a frame: draws of one texture, joined.
    struct Batch {
        const Texture* texture = nullptr;  ///< alive until the frame ends; not to be read after it
        uint64_t serial = 0, pixelsVersion = 0;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        PixelBox box;
        bool SamePicture(const Batch& other) const;
    };
    /// The batch a draw of this texture over these pixels joins: the last of its texture when no later
    /// batch overlaps them; null when it needs a batch of its own.
    Batch* JoinableBatch(const Texture* texture, const PixelBox& box);
    static Made Make(SDL_Window* window, uint32_t present, RendererChoice choice);
    void Clear(Color clear);
    void Submit(const Batch& batch);
    /// Whether the gathered frame is the one on screen.
    bool SameAsShown() const;
    /// The window pixels the gathered frame changes, when only some of its draws differ from the picture
    /// on screen; nothing when all of it is to be drawn again.
    std::optional<SDL_Rect> ChangedArea() const;
    /// The texture the picture is kept in, made again when the window's size changed; null if it cannot be.
    SDL_Texture* Canvas();
    void* Upload(const Texture& texture);

    std::future<Made> making_;  // valid until WaitUntilMade took the renderer
    Vec2 windowPixels_;         // the drawable size until the renderer can say
    Color frameClear_, shownClear_;
    std::vector<Batch> frame_, shown_;  // gathered this frame; on screen
    size_t frameBatches_ = 0;           // frame_'s batches in use (the rest keep their memory)
    int draws_ = 0, lastDraws_ = 0;
    bool shownValid_ = false;
    SDL_Texture* canvas_ = nullptr;
    int canvasWidth_ = 0, canvasHeight_ = 0;
    bool lastFrameChanged_ = true;
    SDL_Renderer* renderer_ = nullptr;
    uint32_t generation_ = 0;
    bool refusalLogged_ = false;
    double lastPresentSeconds_ = 0;
    double lastPixelsGathered_ = 0, lastPixelsDrawn_ = 0;
    /// SDL's software renderer, which reads some rectangles wrong (sdl_quad_guard.h).
    bool software_ = false;
    std::vector<SDL_Vertex> guardVertices_;
    std::vector<int> guardIndices_;
    std::shared_ptr<Texture> white_ = Texture::FromPixels(1, 1, {255, 255, 255, 255});
};

}  // namespace engine

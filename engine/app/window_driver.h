#pragma once
// Runs the game in an SDL2 window in real time: a resizable portrait window, high-DPI aware, the mouse
// standing in for one finger, frames paced to Application::targetFrameRate() while anything moves and
// slower or not at all while the picture stands still (see FramePacing). Opens the audio device too
// (the null back end when there is none). Its renderer is made on another thread (see SdlRenderDevice):
// until the first frame ends or events are polled, the caller builds its scene and calls no SDL video
// function.

#include <functional>
#include <memory>
#include <string>

#include "engine/math/vec.h"
#include "engine/render/sdl_render_device.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Pinwood";
    int width = 540, height = 960;  ///< window size in points
    bool vsync = true;
    bool audio = true;
    RendererChoice renderer = RendererChoice::Auto;
};

class WindowDriver {
  public:
    /// Opens the window and hands its device and audio back end over; check ok() before running.
    explicit WindowDriver(WindowOptions options = {});
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    /// False when the window did not open, or once its renderer is known not to open.
    bool ok() const { return device_ != nullptr && device_->ok(); }
    /// The window's device; null when ok() is false.
    const SdlRenderDevice* device() const { return device_.get(); }
    /// Runs frames of the current Runtime until the window closes or Application::Quit() is asked.
    void Run();
    /// Handles the pending window events; false once the window was closed.
    bool PollEvents();
    /// Waits up to `seconds` (forever when negative) for an event, then handles every pending one; false
    /// once the window was closed.
    bool WaitForEvent(double seconds);
    /// Shows `text` in the desktop's error message box and waits for the player to close it; for a refusal
    /// that ends the game before any window opens. Does nothing where no display answers.
    static void ShowError(const std::string& title, const std::string& text);

    /// Called with the new drawable size in pixels after the window was resized.
    std::function<void(Vec2)> onResize;
    /// Called when the player asks to go back (Escape, the desktop's stand-in for a phone's back key).
    std::function<void()> onBack;
    /// Called with a printable key's character ('a'..'z', '0'..'9') when it goes down; for testers' keys.
    std::function<void(char)> onKey;

  private:
    Vec2 ToDrawable(int x, int y) const;
    void HandleEvent(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    bool closed_ = false;
    bool firstFrameDrawn_ = false;  // logged once, for start-up measurements
};

}  // namespace engine

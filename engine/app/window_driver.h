#pragma once
// Runs the game in an SDL2 window in real time: a resizable portrait window, high-DPI aware, the mouse
// standing in for one finger, frames paced to Application::targetFrameRate() while anything moves and
// slower or not at all while the picture stands still (see FramePacing). Opens the audio device too
// (the null back end when there is none). Its renderer is made on another thread (see SdlRenderDevice):
// until the first frame ends or events are polled, the caller builds its scene and calls no SDL video
// function.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/gamepads.h"
#include "engine/app/window_placement.h"
#include "engine/math/vec.h"
#include "engine/render/sdl_render_device.h"

struct SDL_Cursor;
struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Pinwood";
    int width = 540, height = 960;  ///< window size in points, unless the store keeps the last one
    bool restorePlacement = true;   ///< open where the store says the window last was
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
    /// The window open now (the last one opened); null headless or before one opens.
    static WindowDriver* Current() { return current_; }
    /// Switches desktop fullscreen (the view grows to the display, framed as any wide window): the F11 key
    /// and the settings' switch. False, with a warning, when the window system refused it.
    bool SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    /// While minimised no frame runs (so no clock, tween or countdown advances) and the sound is held.
    bool minimised() const { return minimised_; }
    /// One turn of Run's loop: a frame unless minimised, then the wait for the next; false once it ends.
    bool Step();
    /// Shows `text` in the desktop's error message box and waits for the player to close it; for a refusal
    /// that ends the game before any window opens. Does nothing where no display answers.
    static void ShowError(const std::string& title, const std::string& text);

    /// Called with the new drawable size in pixels after the window was resized.
    std::function<void(Vec2)> onResize;
    /// Called when the player asks to go back (Escape, the desktop's stand-in for a phone's back key).
    std::function<void()> onBack;
    /// Called when a gamepad's Start asks for the settings.
    std::function<void()> onSettings;
    /// Game controllers plugged in now.
    int gamepadCount() const { return pads_ ? pads_->count() : 0; }
    /// Called with a printable key's character ('a'..'z', '0'..'9') when it goes down, and with '?' for F1 or
    /// a typed ? (the help key); for the shortcuts and testers' keys.
    std::function<void(char)> onKey;

  private:
    Vec2 ToDrawable(int x, int y) const;
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(uint8_t event);
    void HandlePad(Gamepads::Action action);
    /// A hand over whatever a tap would act on (any focus target), the arrow elsewhere.
    void UpdateCursor();

    static WindowDriver* current_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    bool closed_ = false;
    bool minimised_ = false;
    std::unique_ptr<Gamepads> pads_;
    // The window's place and size out of fullscreen, kept for the next start.
    WindowPlacement windowed_;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false, pointerMoved_ = false;
    Vec2 pointer_;
    uint64_t last_ = 0;             // the performance counter when the last frame began
    bool firstFrameDrawn_ = false;  // logged once, for start-up measurements
};

}  // namespace engine

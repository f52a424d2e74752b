#include "engine/app/window_driver.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/frame_pacing.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_library.h"
#include "engine/input/focus.h"
#include "engine/input/input.h"
#include "engine/log/debug_log.h"
#include "engine/render/camera.h"
#include "engine/render/image_library.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_device.h"
#include "engine/ui/font_library.h"

namespace engine {
namespace {
std::vector<Rect> Displays();
}  // namespace

WindowDriver* WindowDriver::current_ = nullptr;

WindowDriver::WindowDriver(WindowOptions options) {
    // The libraries the first frame needs are opened here, before the renderer's thread starts: opening one
    // takes the dynamic loader's lock, which that thread holds for tens of milliseconds while it loads the
    // GL driver. Not on a thread beside SDL's video start either: with a second thread glibc locks stdio
    // for every character of the compose table SDL's keyboard reads, and the start came out slower.
    LoadImages();
    LoadFonts();
    if (options.audio) LoadMixer();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("no video: ") + SDL_GetError());
        return;
    }
    windowed_ = {.width = options.width, .height = options.height};
    if (options.restorePlacement) windowed_ = WindowPlacement::Stored(windowed_).ClampedTo(Displays());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (windowed_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = windowed_.placed ? windowed_.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = windowed_.placed ? windowed_.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, windowed_.width, windowed_.height, flags);
    if (!window_) {
        Debug::LogError(std::string("window did not open: ") + SDL_GetError());
        return;
    }
    current_ = this;
    pads_ = std::make_unique<Gamepads>();
    device_ = std::make_unique<SdlRenderDevice>(window_, options.vsync, options.renderer);
    Camera::SetScreenSize(device_->screenSize());
    RenderSystem::Instance().SetDevice(device_.get());
    if (options.audio) AudioSystem::Instance().OpenDevice();
}

WindowDriver::~WindowDriver() {
    if (current_ == this) current_ = nullptr;
    if (window_) {
        windowed_.fullscreen = fullscreen();
        windowed_.Store();
    }
    if (hand_) SDL_FreeCursor(hand_);
    pads_.reset();
    if (device_ && RenderSystem::Instance().device() == device_.get())
        RenderSystem::Instance().SetDevice(nullptr);
    AudioSystem::Instance().SetBackend(nullptr);
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 WindowDriver::ToDrawable(int x, int y) const {
    // Mouse events come in window points; the game works in drawable pixels (they differ on high-DPI).
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    Vec2 drawable = device_->screenSize();
    return {x * drawable.x / std::max(w, 1), y * drawable.y / std::max(h, 1)};
}

namespace {
Uint32 g_wakeEvent = 0;

// The usable areas of the displays there are now, the primary first.
std::vector<Rect> Displays() {
    std::vector<Rect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0)
            displays.push_back({static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                                static_cast<float>(r.h)});
    }
    return displays;
}

// Any thread: SDL's event queue takes events from every thread.
void PushWake() {
    SDL_Event event{};
    event.type = g_wakeEvent;
    SDL_PushEvent(&event);
}
}  // namespace

// The keys that move the focus ring and press what it rings; held, they repeat.
std::optional<KeyCode> FocusKey(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_TAB:
            return (key.mod & KMOD_SHIFT) ? KeyCode::Previous : KeyCode::Next;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return KeyCode::Press;
        default:
            return std::nullopt;
    }
}

void WindowDriver::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window.event);
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            // The picture is drawn again, whether or not the scene changed.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) device_->Invalidate();
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                device_->Invalidate();
                Vec2 size = device_->screenSize();
                Camera::SetScreenSize(size);
                if (onResize) onResize(size);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                auto kind =
                    event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
                Input::QueueEvent({kind, ToDrawable(event.button.x, event.button.y), 0});
            }
            break;
        case SDL_MOUSEMOTION:
            // The mouse is back in the player's hand: the focus ring makes way for the pointer.
            Focus::Hide();
            pointer_ = ToDrawable(event.motion.x, event.motion.y);
            pointerMoved_ = true;
            // A finger only moves while it touches.
            if (event.motion.state & SDL_BUTTON_LMASK)
                Input::QueueEvent({PointerEvent::Kind::Move, ToDrawable(event.motion.x, event.motion.y), 0});
            break;
        case SDL_KEYUP:
            Input::SetShiftHeld((SDL_GetModState() & KMOD_SHIFT) != 0);
            break;
        case SDL_KEYDOWN:
            Input::SetShiftHeld((SDL_GetModState() & KMOD_SHIFT) != 0);
            // While text is typed, keys are letters: only the editing keys and Escape act.
            if (Input::textEntry()) {
                if (event.key.keysym.sym == SDLK_BACKSPACE) Input::QueueText("\b");
                if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                    Input::QueueText("\n");
                if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat && onBack) onBack();
                break;
            }
            // Held, the page keys repeat like a finger swiping again and again.
            if (event.key.keysym.sym == SDLK_PAGEUP) Input::QueueKey(KeyCode::PageUp);
            if (event.key.keysym.sym == SDLK_PAGEDOWN) Input::QueueKey(KeyCode::PageDown);
            if (auto focus = FocusKey(event.key.keysym)) Input::QueueKey(*focus);
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_ESCAPE && onBack) onBack();
            if (event.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen());
            if (event.key.keysym.sym == SDLK_F1 && onKey) onKey('?');
            if (SDL_Keycode key = event.key.keysym.sym;
                onKey && ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)))
                onKey(static_cast<char>(key));
            break;
        case SDL_TEXTINPUT:
            // Typed into a field while it takes text; otherwise '?' is wherever the keyboard's layout puts
            // it: it is read from the text it types.
            if (Input::textEntry())
                Input::QueueText(event.text.text);
            else if (onKey && std::string_view(event.text.text) == "?")
                onKey('?');
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            float steps = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            Input::QueueEvent({PointerEvent::Kind::Scroll, ToDrawable(x, y), steps});
            break;
        }
        default:
            if (auto action = pads_ ? pads_->Handle(event) : std::nullopt) HandlePad(*action);
            break;
    }
}

void WindowDriver::HandlePad(Gamepads::Action action) {
    using Action = Gamepads::Action;
    switch (action) {
        case Action::Left:
            Input::QueueKey(KeyCode::Left);
            break;
        case Action::Right:
            Input::QueueKey(KeyCode::Right);
            break;
        case Action::Up:
            Input::QueueKey(KeyCode::Up);
            break;
        case Action::Down:
            Input::QueueKey(KeyCode::Down);
            break;
        case Action::Press:
            Input::QueueKey(KeyCode::Press);
            break;
        case Action::Back:
            if (onBack) onBack();
            break;
        case Action::Undo:
            if (onKey) onKey('z');
            break;
        case Action::Hint:
            if (onKey) onKey('h');
            break;
        case Action::Settings:
            if (onSettings) onSettings();
            break;
        case Action::PageUp:
            Input::QueueKey(KeyCode::PageUp);
            break;
        case Action::PageDown:
            Input::QueueKey(KeyCode::PageDown);
            break;
    }
}

bool WindowDriver::PollEvents() {
    device_->WaitUntilMade();  // the display connection is the renderer's until then
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    return !closed_;
}

bool WindowDriver::WaitForEvent(double seconds) {
    device_->WaitUntilMade();
    SDL_Event event;
    bool woken = seconds < 0 ? SDL_WaitEvent(&event) == 1
                             : SDL_WaitEventTimeout(&event, static_cast<int>(seconds * 1000)) == 1;
    if (woken) HandleEvent(event);
    return PollEvents();
}

void WindowDriver::HandleWindowEvent(uint8_t event) {
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            AudioSystem::Instance().backend().SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (!minimised_) break;
            minimised_ = false;
            AudioSystem::Instance().backend().SetPaused(false);
            // The first frame back steps one frame's time, not the time spent minimised.
            last_ = SDL_GetPerformanceCounter() - SDL_GetPerformanceFrequency() / 60;
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // Only the windowed place is kept: a fullscreen or maximised window comes back to it. A window as
            // large as its display is one on its way in or out of fullscreen.
            SDL_Rect display{};
            SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            bool whole = w >= display.w && h >= display.h;
            if (fullscreen() || whole || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED)) break;
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            windowed_.width = w;
            windowed_.height = h;
            windowed_.placed = true;
            break;
        }
        default:
            break;
    }
}

bool WindowDriver::fullscreen() const {
    return window_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool WindowDriver::SetFullscreen(bool on) {
    if (!window_) return false;
    if (on == fullscreen()) return true;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("fullscreen could not be switched: ") + SDL_GetError());
        return false;
    }
    if (!on) SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    device_->Invalidate();
    return true;
}

void WindowDriver::UpdateCursor() {
    if (!pointerMoved_) return;
    pointerMoved_ = false;
    bool hand = false;
    for (const FocusTarget& target : Focus::Targets())
        hand = hand || target.screen.Contains(pointer_);
    if (hand == handShown_) return;
    handShown_ = hand;
    if (hand && !hand_) hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_SetCursor(hand && hand_ ? hand_ : SDL_GetDefaultCursor());
}

bool WindowDriver::Step() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    if (minimised_) {
        // Nothing runs while the window is an icon: wait for it to come back (or for the quit).
        return WaitForEvent(FramePacing::kStillFrameSeconds) && !Application::quitRequested();
    }
    Uint64 now = SDL_GetPerformanceCounter();
    float delta = static_cast<float>((now - last_) / frequency);
    last_ = now;
    Runtime::Current().Frame(delta);
    if (!ok()) return false;  // no renderer could be made (the device said why)
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        Debug::Log("window: first frame drawn");
    }
    UpdateCursor();

    bool open = true;
    if (FramePacing::TakeFullRate()) {
        // Vsync may already have waited; sleep off whatever is left of this frame's share.
        int rate = Application::targetFrameRate();
        if (rate > 0) {
            double spent = (SDL_GetPerformanceCounter() - now) / frequency;
            double left = 1.0 / rate - spent;
            if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
        }
        open = PollEvents();
    } else {
        // Only looping animations move (they play on in real time, at the idle rate), or nothing does:
        // wait for an event. Whatever wakes a still picture, its first frame steps one frame's time,
        // not the time slept.
        bool still = !device_->lastFrameChanged();
        double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        double wait = still ? FramePacing::kStillFrameSeconds : FramePacing::kIdleFrameSeconds;
        open = WaitForEvent(std::max(0.0, wait - spent));
        if (still) last_ = SDL_GetPerformanceCounter() - static_cast<Uint64>(frequency / 60);
    }
    return open && !Application::quitRequested();
}

void WindowDriver::Run() {
    if (!ok()) return;
    if (g_wakeEvent == 0) g_wakeEvent = SDL_RegisterEvents(1);
    FramePacing::SetWaker(&PushWake);
    last_ = SDL_GetPerformanceCounter();
    // Events are looked at after each frame rather than before: the first frame is then built and drawn
    // while the renderer is still being made, and only its end waits for it.
    while (!Application::quitRequested() && Step()) {
    }
    FramePacing::SetWaker(nullptr);
}

void WindowDriver::ShowError(const std::string& title, const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
        Debug::LogWarning(std::string("No message box could be shown: ") + SDL_GetError());
}

}  // namespace engine

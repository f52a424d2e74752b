/*
 * Turns SDL controller events into at most one action each. Handle keeps the list of open
 * controllers in step with added and removed events, maps button presses directly, and passes
 * left-stick motion to Stick, which remembers per controller and axis where the stick was, so that
 * a held push counts once. If the subsystem did not start, ready_ stays false and every event is
 * ignored.
 */
#include "engine/app/gamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/log/debug_log.h"

namespace engine {
namespace {

// A push past half way is a step of the ring; the stick must come back under a third before the next.
constexpr int kPushed = 16384, kReleased = 10922;

}  // namespace

Gamepads::Gamepads() {
    // SDL reads SDL_GAMECONTROLLERCONFIG itself as the subsystem starts.
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) Debug::LogWarning(std::string("no game controllers: ") + SDL_GetError());
}

Gamepads::~Gamepads() {
    // The controllers are closed while the subsystem is still up; quitting it first would leave
    // these handles belonging to a subsystem already torn down.
    for (const Pad& pad : open_)
        SDL_GameControllerClose(pad.controller);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<Gamepads::Action> Gamepads::Stick(Pad& pad, bool vertical, int value) {
    int& was = vertical ? pad.stickY : pad.stickX;
    // Between the two thresholds the old state holds, so a jittering stick does not repeat. Values
    // 20000, 12000, 9000, 17000 give 1, 1, 0, 1, and only the first and last ask for a step. A
    // swing straight from one side to the other is a new step without passing 0.
    int now = value >= kPushed ? 1 : value <= -kPushed ? -1 : std::abs(value) < kReleased ? 0 : was;
    if (now == was) return std::nullopt;
    was = now;
    // Coming back to the centre is stored above, to arm the next push, but asks for nothing.
    if (now == 0) return std::nullopt;
    // SDL's vertical axis grows downwards.
    if (vertical) return now > 0 ? Action::Down : Action::Up;
    return now > 0 ? Action::Right : Action::Left;
}

std::optional<Gamepads::Action> Gamepads::Handle(const SDL_Event& event) {
    if (!ready_) return std::nullopt;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // Here `which` is the device index; everywhere else the instance id.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) {
                Debug::LogWarning(std::string("a game controller would not open: ") + SDL_GetError());
                break;
            }
            // Later events carry the instance id, so that is what the list keeps to match them by.
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // SDL counts the opens of one controller, so the extra close just balances this open
            // and the listed handle stays valid.
            if (std::any_of(open_.begin(), open_.end(), [id](const Pad& p) { return p.id == id; })) {
                SDL_GameControllerClose(controller);  // one opened at start is announced too
                break;
            }
            open_.push_back({id, controller});
            const char* name = SDL_GameControllerName(controller);
            Debug::Log(std::string("game controller: ") + (name ? name : "unnamed"));
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto pad = std::find_if(open_.begin(), open_.end(),
                                    [&](const Pad& p) { return p.id == event.cdevice.which; });
            if (pad == open_.end()) break;
            SDL_GameControllerClose(pad->controller);
            open_.erase(pad);
            Debug::Log("game controller pulled out");
            break;
        }
        // The sending controller is not looked up: buttons keep no state here, and their releases
        // are not handled.
        case SDL_CONTROLLERBUTTONDOWN:
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    return Action::Left;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    return Action::Right;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    return Action::Up;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    return Action::Down;
                case SDL_CONTROLLER_BUTTON_A:
                    return Action::Press;
                case SDL_CONTROLLER_BUTTON_B:
                    return Action::Back;
                case SDL_CONTROLLER_BUTTON_X:
                    return Action::Undo;
                case SDL_CONTROLLER_BUTTON_Y:
                    return Action::Hint;
                case SDL_CONTROLLER_BUTTON_START:
                    return Action::Settings;
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                    return Action::PageUp;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    return Action::PageDown;
                default:
                    break;
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            auto pad = std::find_if(open_.begin(), open_.end(),
                                    [&](const Pad& p) { return p.id == event.caxis.which; });
            if (pad == open_.end()) break;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) return Stick(*pad, false, event.caxis.value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) return Stick(*pad, true, event.caxis.value);
            break;
        }
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace engine

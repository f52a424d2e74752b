#pragma once
// Game controllers, by SDL's mappings (its built-in ones plus SDL_GAMECONTROLLERCONFIG): every controller
// plugged in is opened, at start or while the game runs, and dropped when pulled out. Their presses read as
// the keyboard's: the d-pad or the left stick moves the focus ring as the arrows do, A presses, B backs out,
// X and Y are the undo and hint shortcuts, Start the settings, the shoulder buttons Page Up and Page Down (so
// a long list scrolls to rows the ring cannot reach while they are out of view).

#include <optional>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Gamepads {
  public:
    enum class Action { Left, Right, Up, Down, Press, Back, Undo, Hint, Settings, PageUp, PageDown };

    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// Follows plugging and pulling; what the event asks, if it is a press.
    std::optional<Action> Handle(const SDL_Event& event);
    int count() const { return static_cast<int>(open_.size()); }

  private:
    struct Pad {
        int id;  // the joystick's instance id
        _SDL_GameController* controller;
        int stickX = 0, stickY = 0;  // -1, 0 or 1: where the left stick was last pushed
    };
    std::optional<Action> Stick(Pad& pad, bool vertical, int value);

    bool ready_ = false;
    std::vector<Pad> open_;
};

}  // namespace engine

#pragma once
// Reads one line of an automation script (docs/automation.md) into a command, checking every argument, so
// the runner only carries out commands that make sense.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/input/key_code.h"

namespace pinwood {

struct ScriptCommand {
    enum class Kind {
        None,
        Frames,
        TapScrew,
        TapSlot,
        TapWorld,
        TapScreen,
        Screen,
        Click,
        Back,
        Key,
        Ads,
        Editor,
        Quit
    };
    Kind kind = Kind::None;  ///< None: a blank line or a comment
    int count = 0;           ///< frames to run (`wait` and `frames`), or the screw or slot index
    float x = 0, y = 0;      ///< a point or a screen size
    std::string text;        ///< the object of `click`, the key of `key`; `ads`: "show" or a behaviour
    std::string network;     ///< `ads`: "mediation", "fallback" or empty for both
    /// `editor`: what to do ("place", "select", "move", "rotate", "delete", "name", "author", "verdict") in
    /// `text`; a piece's kind, a name or an author in `value`; a point or a move in `x`, `y`, degrees in `x`.
    std::string value;
};

class ScriptParser {
  public:
    /// The longest `wait` and `frames`: a day of game time, so the frame count cannot overflow.
    static constexpr int kMaxFrames = 24 * 60 * 60 * 60;
    /// The key a script's `key` names, unless it names a shortcut letter.
    static std::optional<engine::KeyCode> KeyNamed(std::string_view name);
    static constexpr const char* kKeyUsage =
        "key needs pageup, pagedown, left, right, up, down, tab, backtab, enter or a shortcut letter";
    static constexpr const char* kAdsUsage = "ads needs show, or fill, skip, nofill, fail:N, late or hang";
    static constexpr const char* kEditorUsage =
        "editor needs place KIND X Y, select X Y, move DX DY, rotate DEGREES, delete, name TEXT, author TEXT "
        "or "
        "verdict";
    /// The command on `line`, or what is wrong with it.
    static std::variant<ScriptCommand, std::string> Parse(std::string_view line);
};

}  // namespace pinwood

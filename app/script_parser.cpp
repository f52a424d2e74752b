/*
 * Parses a script line by line, keeping no state between calls. The text before a '#' goes into a
 * string stream; its first word picks a branch, which reads and checks the arguments and fills in
 * the command. The caller gets either that command or the text of an error. Checks that need the
 * running game, such as whether a screw index exists, are left to ScriptRunner.
 */
#include "script_parser.h"

#include <cmath>
#include <sstream>

namespace pinwood {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kMaxScreen = 16384;

// Reads exactly the given values from the rest of the line.
class Arguments {
  public:
    // Shares the caller's stream, so words already taken from it, such as the command itself, are
    // not read again.
    explicit Arguments(std::istringstream& in) : in_(in) {}
    template <class... T>
    bool Read(T&... values) {
        ((in_ >> values), ...);
        std::string rest;
        // The failure test must come first, because looking for a further word also sets the fail
        // bit when the line is over. `frames 2.5` is refused: the integer read stops at 2 and
        // leaves ".5" behind. With no values given, this only checks that nothing follows.
        return !in_.fail() && !(in_ >> rest);
    }

  private:
    std::istringstream& in_;
};

bool IsScriptKey(const std::string& name) {
    return ScriptParser::KeyNamed(name) ||
           (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || name[0] == '?'));
}

bool Finite(float x, float y) {
    return std::isfinite(x) && std::isfinite(y);
}

}  // namespace

std::optional<engine::KeyCode> ScriptParser::KeyNamed(std::string_view name) {
    using engine::KeyCode;
    static constexpr std::pair<std::string_view, KeyCode> kKeys[] = {
        {"pageup", KeyCode::PageUp}, {"pagedown", KeyCode::PageDown},
        {"left", KeyCode::Left},     {"right", KeyCode::Right},
        {"up", KeyCode::Up},         {"down", KeyCode::Down},
        {"tab", KeyCode::Next},      {"backtab", KeyCode::Previous},
        {"enter", KeyCode::Press},
    };
    for (const auto& [n, key] : kKeys)
        if (n == name) return key;
    return std::nullopt;
}

std::variant<ScriptCommand, std::string> ScriptParser::Parse(std::string_view text) {
    // Without a '#', find gives npos and substr keeps the whole line. The cut comes before any
    // parsing, so names and editor texts cannot contain a '#'.
    std::string line(text.substr(0, text.find('#')));
    std::istringstream in(line);
    Arguments args(in);
    ScriptCommand c;
    std::string command;
    if (!(in >> command)) return c;
    using Kind = ScriptCommand::Kind;

    if (command == "wait") {
        double seconds = 0;
        // Written as a negated comparison so that a NaN would be refused as well.
        if (!args.Read(seconds) || !(seconds >= 0) || seconds > kMaxFrames * kFrame)
            return "wait needs seconds from 0 to " + std::to_string(kMaxFrames / 60);
        c.kind = Kind::Frames;
        // Rounds up to whole frames: 0.01 s is 0.6 of a frame and becomes 1. The small subtraction
        // absorbs rounding error, so 0.1 s stays at 6 frames even if the division lands just above
        // 6.
        c.count = static_cast<int>(std::ceil(seconds / kFrame - 1e-4));
    } else if (command == "frames") {
        if (!args.Read(c.count) || c.count < 0 || c.count > kMaxFrames)
            return "frames needs a count from 0 to " + std::to_string(kMaxFrames);
        c.kind = Kind::Frames;
    } else if (command == "tap-screw" || command == "tap-slot") {
        // A negative index passes here; the runner refuses it along with those past the end.
        if (!args.Read(c.count)) return command + " needs an index";
        c.kind = command == "tap-screw" ? Kind::TapScrew : Kind::TapSlot;
    } else if (command == "tap-world" || command == "tap-screen") {
        if (!args.Read(c.x, c.y) || !Finite(c.x, c.y)) return command + " needs X Y";
        c.kind = command == "tap-world" ? Kind::TapWorld : Kind::TapScreen;
    } else if (command == "screen") {
        if (!args.Read(c.x, c.y) || !(c.x >= 1 && c.y >= 1 && c.x <= kMaxScreen && c.y <= kMaxScreen))
            return "screen needs W H in pixels";
        c.kind = Kind::Screen;
    } else if (command == "click") {
        // Reads a single word, so an object whose name contains a space cannot be clicked.
        if (!args.Read(c.text)) return "click needs a name";
        c.kind = Kind::Click;
    } else if (command == "back") {
        if (!args.Read()) return "back takes nothing";
        c.kind = Kind::Back;
    } else if (command == "key") {
        if (!args.Read(c.text) || !IsScriptKey(c.text)) return kKeyUsage;
        c.kind = Kind::Key;
    } else if (command == "ads") {
        // "ads show", or "ads BEHAVIOUR [NETWORK]"; the runner reads the behaviour.
        std::string rest;
        in >> c.text >> c.network;
        // A third word is refused, and so is a network after `show`.
        if (c.text.empty() || (in >> rest) || (c.text == "show" && !c.network.empty())) return kAdsUsage;
        if (!c.network.empty() && c.network != "mediation" && c.network != "fallback")
            return "ads: the network is mediation or fallback";
        c.kind = Kind::Ads;
    } else if (command == "editor") {
        c.kind = Kind::Editor;
        in >> c.text;
        // Stays false when the editor's word is missing or unknown, so both end in the usage text.
        bool ok = false;
        if (c.text == "place") {
            ok = args.Read(c.value, c.x, c.y) && Finite(c.x, c.y);
        } else if (c.text == "select" || c.text == "move") {
            ok = args.Read(c.x, c.y) && Finite(c.x, c.y);
        } else if (c.text == "rotate") {
            ok = args.Read(c.x) && std::isfinite(c.x);
        } else if (c.text == "delete" || c.text == "verdict") {
            ok = args.Read();
        } else if (c.text == "name" || c.text == "author") {
            // The rest of the line, as typed.
            std::getline(in >> std::ws, c.value);
            // A missing text is accepted and passed on as empty.
            ok = true;
        }
        if (!ok) return kEditorUsage;
    } else if (command == "quit") {
        if (!args.Read()) return "quit takes nothing";
        c.kind = Kind::Quit;
    } else {
        return "unknown command " + command;
    }
    return c;
}

}  // namespace pinwood

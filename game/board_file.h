#pragma once
// A board as it stands, written down so that another process (the level checker, searching a win for a hint)
// can build it again: the level's own file, the moves made since its start (read from the undo record), the
// slots open, and what an undo record leaves out because it puts planks back at rest: where every
// plank and moving piece is and how it moves. docs/help.md describes the JSON.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace pinwood {

class Level;

struct BoardFile {
    /// A move: screw `screw` driven into slot `slot`, or taken off the board (the skill, a revive) when
    /// `slot` is -1.
    struct Step {
        int screw = 0;
        int slot = -1;
        bool operator==(const Step&) const = default;
    };
    struct Body {
        engine::Vec3 position;
        float rotation = 0;  ///< degrees
        engine::Vec2 velocity;
        float spin = 0;  ///< degrees per second
        bool simulated = true;
    };
    /// A moving obstacle: its body, and where it is on its walk when it walks.
    struct Mover {
        Body body;
        int index = 0;
        bool forward = true, moving = false;
        engine::Vec2 target;
    };

    /// As log lines name it ("Levels/Level_10").
    std::string levelName;
    int levelNumber = 0;
    /// The level file's text, as the game read it.
    std::string levelText;
    /// Every slot not locked for a video now.
    std::vector<int> openSlots;
    std::vector<Step> steps;
    /// The slot each screw is in now, -1 when off the board; what a replay of `steps` must come to.
    std::vector<int> screwSlots;
    std::vector<Body> planks;
    std::vector<Mover> movers;

    /// `level` as it stands; `levelText` is the text of the file it was built from.
    static BoardFile Of(const Level& level, std::string levelName, std::string levelText);
    std::string ToJson() const;
    /// Nothing, with `error` saying what is wrong, when `text` is not such a board.
    static std::optional<BoardFile> FromJson(const std::string& text, std::string& error);
};

}  // namespace pinwood

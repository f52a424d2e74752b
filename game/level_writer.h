#pragma once
// Writes a board back into the level format (docs/level-format.md): the pieces the workshop's editor makes,
// over the file the board came from, so fields the editor does not handle (poses, decor, an idea) stay as
// they were. No `clip_win_normal` is written: the game's own default applies.

#include <nlohmann/json.hpp>
#include <string>

#include "game/level_data.h"

namespace pinwood {

class LevelWriter {
  public:
    /// `base` with every piece of `level`, its scale, hole size, solution and the board's name and author.
    static nlohmann::json Write(const LevelData& level, const std::string& name, const std::string& author,
                                nlohmann::json base = nlohmann::json::object());
};

}  // namespace pinwood

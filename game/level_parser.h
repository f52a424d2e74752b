#pragma once
// Reads a level file (docs/level-format.md) into LevelData and checks it. A bad file gives one error line
// naming the file and the field, and no level.

#include <optional>
#include <string>
#include <string_view>

#include "game/level_data.h"

namespace pinwood {

class LevelParser {
  public:
    /// A level must come with its solution; a draft (a board still being made in the workshop) may not.
    enum class Accept { Level, Draft };

    /// Parses and validates `text`; `file` names the file in error lines.
    static std::optional<LevelData> Parse(std::string_view text, std::string_view file, int number,
                                          Accept accept = Accept::Level);
    /// The first rule `level` breaks, as "field: what is wrong", or empty when it is sound.
    static std::string Validate(const LevelData& level, Accept accept = Accept::Level);
};

}  // namespace pinwood

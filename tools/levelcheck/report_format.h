#pragma once
// How level reports are written: the one-line summary, the difficulty table of docs/levels.md, and one JSON
// line per report (between checking processes, and for the level generator).

#include <string>
#include <vector>

#include "tools/levelcheck/curve.h"
#include "tools/levelcheck/level_check.h"

namespace pinwood {

class ReportFormat {
  public:
    static std::string Line(const LevelReport& report);
    /// docs/levels.md: the curve, the rules over the whole game, the colours, each level.
    static std::string Markdown(const std::vector<LevelReport>& reports,
                                const std::vector<Curve::GameRule>& gameRules, const CheckOptions& options);
    /// The curve's picture: each player's win share per level over the novice's bands.
    static std::string CurveSvg(const std::vector<LevelReport>& reports);
    static std::string Serialise(const LevelReport& report);
    /// A report that failed with the reason when `line` is not one Serialise wrote.
    static LevelReport Deserialise(const std::string& line);
};

}  // namespace pinwood

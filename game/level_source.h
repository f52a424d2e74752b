#pragma once
// Where level files come from: the content's "Levels" folder, or a tester's folder of Level_N.json boards
// played in their place (`--levels DIR`, docs/automation.md), so a board under test opens in the game itself.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pinwood {

class LevelSource {
  public:
    /// Reads levels from `folder` from now on. Refused with an error line, the content's levels staying, when
    /// it is not a folder holding at least one board the game can number (Level_1.json to Level_80.json).
    static bool UseFolder(const std::filesystem::path& folder);
    /// Back to the content's levels.
    static void UseContent();
    /// Whether a tester's folder is in use.
    static bool FromFolder();

    /// Level `n` as log lines name it, without its extension: "Levels/Level_3" or "DIR/Level_3".
    static std::string Name(int n);
    static bool Exists(int n);
    /// The text of level `n`, or nothing (with an error line when the file is there but unreadable).
    static std::optional<std::string> Text(int n);

    /// The levels there are, in order: 1 to the game's last for the content, the folder's boards (as found
    /// when it was chosen) for a folder. The level list shows these, and progress stays among them.
    static const std::vector<int>& Numbers();
    /// The last of them.
    static int Last();
    /// The first of them after `n`; the last when none is.
    static int After(int n);
};

}  // namespace pinwood

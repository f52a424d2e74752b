#pragma once
// The player's own boards in a workshop folder: Level_N.json files in the level format, with a `name` and an
// `author` the loader ignores for play. Each is read through the game's own level parser and its bounds, so a
// damaged or hostile file is listed as damaged (one error line in the log) and changes nothing else.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level_data.h"

namespace pinwood {

class WorkshopBoards {
  public:
    struct Board {
        int number = 0;
        std::string name;
        /// "sound, not checked yet" for a board the parser accepts, "draft: no solution yet" for a draft,
        /// else "damaged: " and the first fault.
        std::string verdict;
        bool sound = false;
        bool draft = false;
        /// The board as the game reads it (its picture is drawn from it); none for a damaged board.
        std::optional<LevelData> level;
    };
    /// A board's text as the editor opens it: the parsed level (a draft may lack its solution) and the file's
    /// own object, whose fields the editor does not know are written back as they were.
    struct Opened {
        LevelData level;
        std::string name, author;
        nlohmann::json file;
    };
    /// What an import did: the numbers the new boards took, and one line for each file not taken.
    struct Imported {
        std::vector<int> numbers;
        std::vector<std::string> refused;
    };

    explicit WorkshopBoards(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }
    /// The boards there are, by number; an absent folder holds none.
    std::vector<Board> List() const;
    /// Writes a starter board (one plank on two screws, two free slots, and its solution) at the first free
    /// number and answers it, or nothing with `why` set when the folder is full or cannot be written.
    std::optional<int> Create(std::string& why) const;
    /// Copies sound board `n` to the first free number, named as a copy; the new number, or nothing with
    /// `why`.
    std::optional<int> Duplicate(int n, std::string& why) const;
    /// Takes in every `.json` file of `importFolder` (made when missing, so the player finds it), in name
    /// order, each at the first free number. A damaged or hostile file is refused with one line and nothing
    /// written; so is a board already in the workshop; once the workshop is full the rest are refused. The
    /// files are read, never changed or removed.
    Imported Import(const std::filesystem::path& importFolder) const;
    /// Board `n` read for editing, or nothing with `why` set (missing or damaged).
    std::optional<Opened> Open(int n, std::string& why) const;
    /// Writes board `n`: with a solution as a finished board, without one as a draft, kept apart in the
    /// folder's `drafts/` so the folder plays with `--levels` (the other copy goes). False with `why`.
    bool Save(int n, const std::string& text, bool finished, std::string& why) const;
    /// Removes board `n` (finished or draft); false with `why` set when it cannot.
    bool Remove(int n, std::string& why) const;
    /// Copies board `n` into `exportFolder` (made when missing) as the same file name, after checking it
    /// parses; the written path, or nothing with `why` set.
    std::optional<std::filesystem::path> Export(int n, const std::filesystem::path& exportFolder,
                                                std::string& why) const;

    /// The text of a starter board named `name`.
    static std::string StarterText(const std::string& name);

  private:
    std::filesystem::path File(int n) const;
    std::filesystem::path DraftFile(int n) const;
    std::optional<Board> Read(int n) const;
    /// The first number no board has; nothing with `why` set when the workshop is full.
    std::optional<int> FreeNumber(std::string& why) const;

    std::filesystem::path folder_;
};

}  // namespace pinwood

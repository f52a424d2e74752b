/*
 * Serves level texts and numbers from one of two places, chosen by one process-wide optional
 * folder: when set, names, files and numbers come from it, otherwise from the content's resources.
 * UseFolder scans once and stores the folder with its numbers, while Exists and Text look at the
 * disk again at each call. A board deleted after the choice is therefore still in Numbers but has
 * no text.
 */
#include "game/level_source.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string_view>

#include "core/section_settings.h"
#include "engine/log/debug_log.h"
#include "engine/resources/resources.h"

namespace pinwood {

namespace {

constexpr std::string_view kExtension = ".json";

std::optional<std::filesystem::path>& Folder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::vector<int>& FolderNumbers() {
    static std::vector<int> numbers;
    return numbers;
}

std::string Base(int n) {
    return "Level_" + std::to_string(n);
}

// Dereferences the folder, so callers first check that one is set.
std::filesystem::path FolderFile(int n) {
    return *Folder() / (Base(n) + std::string(kExtension));
}

}  // namespace

bool LevelSource::UseFolder(const std::filesystem::path& folder) {
    // With an error code, the file checks return false instead of throwing when a path cannot be
    // examined.
    std::error_code ec;
    std::vector<int> numbers;
    if (std::filesystem::is_directory(folder, ec))
        for (int n = 1; n <= SectionSettings::TotalLevel; ++n)
            if (std::filesystem::is_regular_file(folder / (Base(n) + std::string(kExtension)), ec))
                numbers.push_back(n);
    // Nothing is stored until a board is found, so the number list is not empty while a folder is
    // set and Last can take its back.
    if (numbers.empty()) {
        engine::Debug::LogError("--levels " + folder.string() + ": not a folder of Level_1.json to Level_" +
                                std::to_string(SectionSettings::TotalLevel) +
                                ".json boards; the game's own levels are played");
        return false;
    }
    Folder() = folder;
    FolderNumbers() = std::move(numbers);
    engine::Debug::Log("levels are read from " + folder.string());
    return true;
}

void LevelSource::UseContent() {
    Folder().reset();
}

bool LevelSource::FromFolder() {
    return Folder().has_value();
}

std::string LevelSource::Name(int n) {
    return Folder() ? (*Folder() / Base(n)).string() : "Levels/" + Base(n);
}

bool LevelSource::Exists(int n) {
    if (!Folder()) {
        std::string_view extensions[] = {kExtension};
        return engine::Resources::Resolve(Name(n), extensions).has_value();
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(FolderFile(n), ec);
}

std::optional<std::string> LevelSource::Text(int n) {
    if (!Folder()) return engine::Resources::LoadText(Name(n), kExtension);
    // A missing board returns quietly here; only one that exists but will not open reaches the
    // error line.
    if (!Exists(n)) return std::nullopt;
    std::ifstream in(FolderFile(n), std::ios::binary);
    if (!in) {
        engine::Debug::LogError("level unreadable: " + FolderFile(n).string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::vector<int>& LevelSource::Numbers() {
    static const std::vector<int> content = [] {
        std::vector<int> all(SectionSettings::TotalLevel);
        std::iota(all.begin(), all.end(), 1);
        return all;
    }();
    return Folder() ? FolderNumbers() : content;
}

int LevelSource::Last() {
    return Numbers().back();
}

// Needs ascending numbers, which the scan gives. With boards 2, 5 and 9, After(2) and After(3) are
// 5, while After(9) and After(12) are 9.
int LevelSource::After(int n) {
    const std::vector<int>& numbers = Numbers();
    auto next = std::upper_bound(numbers.begin(), numbers.end(), n);
    return next == numbers.end() ? numbers.back() : *next;
}

}  // namespace pinwood

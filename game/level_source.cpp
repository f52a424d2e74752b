#include "game/level_source.h"

#include <fstream>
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

std::string Base(int n) {
    return "Level_" + std::to_string(n);
}

std::filesystem::path FolderFile(int n) {
    return *Folder() / (Base(n) + std::string(kExtension));
}

}  // namespace

bool LevelSource::UseFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    bool holdsABoard = false;
    if (std::filesystem::is_directory(folder, ec))
        for (int n = 1; n <= SectionSettings::TotalLevel && !holdsABoard; ++n)
            holdsABoard = std::filesystem::is_regular_file(folder / (Base(n) + std::string(kExtension)), ec);
    if (!holdsABoard) {
        engine::Debug::LogError("--levels " + folder.string() + ": not a folder of Level_1.json to Level_" +
                                std::to_string(SectionSettings::TotalLevel) +
                                ".json boards; the game's own levels are played");
        return false;
    }
    Folder() = folder;
    engine::Debug::Log("levels are read from " + folder.string());
    return true;
}

void LevelSource::UseContent() {
    Folder().reset();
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

}  // namespace pinwood

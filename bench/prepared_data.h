#pragma once
// A data folder for the game's binary whose saved current level is `level`, so the binary opens it at
// launch.

#include <filesystem>

#include "core/section_settings.h"
#include "engine/store/prefs.h"

namespace bench {

inline void PrepareDataFolder(const std::filesystem::path& data, int level) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Prefs::Open(data.string());
    pinwood::SectionSettings::SetBiggestPlayLevel(level);
    pinwood::SectionSettings::SetCurrentLevel(level);
    engine::Prefs::Save();
    engine::Prefs::OpenInMemory();
}

}  // namespace bench

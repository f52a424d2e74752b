#pragma once
// A data folder for the game's binary whose saved current level is `level`, so the binary opens it at
// launch, as a returning player's.

#include <filesystem>

#include "core/section_settings.h"
#include "engine/store/prefs.h"
#include "ui/explainer.h"

namespace bench {

inline void PrepareDataFolder(const std::filesystem::path& data, int level) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Prefs::Open(data.string());
    pinwood::SectionSettings::SetBiggestPlayLevel(level);
    pinwood::SectionSettings::SetCurrentLevel(level);
    // A returning player, who has been shown the explained things: a first-time line and its pointing hand
    // would keep moving on the board.
    for (const pinwood::Explainer::Topic& topic :
         {pinwood::Explainer::kLookOffer, pinwood::Explainer::kLockedSlot})
        engine::Prefs::SetInt(topic.key, 1);
    engine::Prefs::Save();
    engine::Prefs::OpenInMemory();
}

}  // namespace bench

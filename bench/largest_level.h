#pragma once
// The level with the most pieces among the authored files: the one the board figures are taken on.

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/resources/resources.h"

namespace bench {

inline int LargestLevel() {
    int best = 1;
    size_t most = 0;
    for (int n = 1; n <= 80; ++n) {
        std::ifstream file(engine::Resources::root() / "Levels" / ("Level_" + std::to_string(n) + ".json"));
        if (!file) continue;
        nlohmann::json level = nlohmann::json::parse(file, nullptr, false);
        if (level.is_discarded()) continue;
        size_t pieces = level["slots"].size() + level["planks"].size() + level["screws"].size();
        if (pieces > most) most = pieces, best = n;
    }
    return best;
}

}  // namespace bench

// Any bytes as a level file: the parser answers with a level that passes its own checks and stays within
// the board's reach, or with nothing; it never crashes or hangs.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/level_parser.h"

namespace {

void Within(engine::Vec2 p, float reach) {
    if (!(std::abs(p.x) <= reach && std::abs(p.y) <= reach)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto level = pinwood::LevelParser::Parse(text, "fuzz.json", 1);
    if (!level) return 0;
    if (!pinwood::LevelParser::Validate(*level).empty()) std::abort();
    if (!(level->scale > 0 && level->scale <= 10)) std::abort();
    for (const auto& plank : level->planks) {
        for (engine::Vec2 p : plank.outline)
            Within(p, 20);
        for (engine::Vec2 p : plank.holes)
            Within(p, 20);
    }
    for (const auto& slot : level->slots)
        Within(slot.position, 20);
    if (!(level->poseWin.timeWait >= 0 && level->poseWin.timeWait <= 60)) std::abort();
    return 0;
}

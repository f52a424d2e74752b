#pragma once
// The HUD's buttons as world rectangles at each supported screen shape, measured once per process on the
// real screen layout (its own runtime, gone before any board is built).

#include <string>
#include <vector>

#include "game/level_data.h"
#include "ui/hud_safe_area.h"

namespace pinwood {

struct ShapeAreas {
    std::string shape;
    std::vector<HudSafeArea::Area> areas;
};

class HudAreas {
  public:
    /// Builds the screen layout headless and measures it at every shape of `HudSafeArea::kShapes`.
    static std::vector<ShapeAreas> Measure();
    /// Why a slot of `level` lies under a button, or empty when none does. A slot counts with the radius
    /// of its picture, so a screw seated in it is covered too.
    static std::string Check(const LevelData& level, const std::vector<ShapeAreas>& shapes);
};

}  // namespace pinwood

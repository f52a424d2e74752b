#pragma once
// Where the game screen's HUD buttons lie on the board: the world rectangle under each button at the current
// screen size, the settings group counted as unfolded. No screw or slot of a level may lie under one
// (levelcheck measures every level against these at each supported screen shape).

#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace pinwood {

class UIController;

class HudSafeArea {
  public:
    struct Area {
        std::string button;  ///< the button's object name
        engine::Rect world;  ///< the world box under it
    };
    struct Shape {
        const char* name;
        engine::Vec2 pixels;
    };
    /// The window shapes the game supports: the reference phone, taller phones and a tablet.
    static const std::vector<Shape> kShapes;

    /// Every HUD button of `ui` as laid out now, mapped through the main camera.
    static std::vector<Area> ButtonAreas(const UIController& ui);
};

}  // namespace pinwood

#pragma once
// Turns a level file into the level's scene objects: the board with its slots and screws, the planks with
// their compound colliders, holes and joints, screws' pins, keys, locks, item, hint markers, pose sequences,
// characters and decorations (docs/level-format.md).

#include <optional>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/level_data.h"

namespace pinwood {

class Level;

class LevelLoader {
  public:
    /// Reads level `n` from the level source; nothing (and an error line naming the file and field) when it
    /// is missing or bad.
    static std::optional<LevelData> Read(int n);
    /// Reads level `n`, or when it cannot be played the nearest level of 1..`last` that can (the next one
    /// first at equal distance), with a line naming the bad file; nothing when no level loads.
    static std::optional<LevelData> ReadPlayable(int n, int last);
    /// Builds the level object under `parent`, named "Level_" + data.number, every starting pin in place.
    /// `data` must have passed LevelParser::Validate.
    static Level& Build(const LevelData& data, engine::Transform& parent);
    /// A hidden hint marker under `level`'s root for a tap on the screw or slot at `target` (world).
    static engine::GameObject& Marker(Level& level, const std::string& name, engine::Vec2 target);
};

}  // namespace pinwood

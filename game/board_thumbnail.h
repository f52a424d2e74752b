#pragma once
// A small picture of a board drawn from its level data: the planks in their colours, layer on layer, the
// slots and the screws. For boards that come with no picture of their own (a --levels folder).

#include <memory>

#include "engine/render/texture.h"
#include "game/level_data.h"

namespace pinwood {

class BoardThumbnail {
  public:
    /// A square picture `side` pixels wide, the board centred in it with a margin; transparent around.
    static std::shared_ptr<engine::Texture> Draw(const LevelData& data, int side);
};

}  // namespace pinwood

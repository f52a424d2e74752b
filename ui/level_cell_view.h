#pragma once
// One level of the level list: its number, its icon and a look that tells passed levels, the level in play
// and locked levels apart. A tap plays the level; one beyond the player's progress is first unlocked by a
// rewarded video and played as a reward level.

#include <memory>

#include "engine/math/color.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace pinwood {

class LevelCellView : public engine::Component {
  public:
    /// What the cell shows; WonAll is the last level once every level has been won.
    enum class Look { WonAll, Passed, Playing, Locked };

    /// The level shown.
    int ID = 0;
    // Set by the row template; owned by the scene.
    /// The whole cell, named "LevelCell_" + ID; hidden when it shows no level.
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Text> itemLevelIdText;
    engine::Ref<engine::GameObject> objTick, objLock, objQuestion;
    engine::Ref<engine::Image> bgImage, iconImage;
    std::shared_ptr<engine::Texture> spritePass, spritePlaying, spriteNotPass;
    engine::Color color_Normal, color_Lock, color_Current;
    engine::Color color_Outline_Normal, color_Outline_Lock, color_Outline_Current;
    /// Bound to OnLevelButtonClick by the template.
    engine::Ref<engine::Button> button;

    /// Shows level `id` as the stored progress has it now; 0 hides the cell.
    void SetData(int id);
    void OnLevelButtonClick();
    /// The picture at "IconLevels/" + level; null (plain colour) when there is none, as for a tester's
    /// boards.
    static std::shared_ptr<engine::Texture> GetIconLevel(int level);
    /// Pixels a side of a board drawn for a --levels folder.
    static constexpr int kThumbnailSide = 128;
    /// The look of level `id` for the stored progress and the game controller's level lists.
    static Look LookFor(int id);

  private:
    void Show(Look look);
    void WiggleLock();
};

}  // namespace pinwood

#pragma once
// The board in the editor as it looks in play: the level built by the game's own loader from the board being
// edited, at the camera the game uses, with every body held still (nothing swings or falls while it is being
// made). Maps board points to the editor's canvas and back, and marks on the canvas what the editor points
// at: the HUD's safe area as shaded boxes, the selected piece, a fault.

#include <optional>
#include <string>

#include "engine/math/rect.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/board_pieces.h"
#include "game/level_data.h"

namespace pinwood {

class EditorBoardView {
  public:
    /// `overlay`: a full-canvas UI object the marks are made under.
    explicit EditorBoardView(engine::GameObject& overlay);
    ~EditorBoardView();
    EditorBoardView(const EditorBoardView&) = delete;
    EditorBoardView& operator=(const EditorBoardView&) = delete;

    /// Builds `level` again in place of what was shown.
    void Show(const LevelData& level);
    /// Takes the board off the world.
    void Clear();

    /// Board point under a screen point, and the reverse, for the level's scale.
    engine::Vec2 BoardAt(engine::Vec2 screen) const;
    engine::Vec2 ScreenAt(engine::Vec2 board) const;

    /// Shades the HUD buttons' boxes (world boxes) on the canvas.
    void ShadeHud(const std::vector<engine::Rect>& worldBoxes);
    /// A box around `piece` in `colour`; `mark` names which of the two marks (selection, fault) it is.
    enum class Mark { Selection, Fault, OtherFault };
    void MarkPiece(Mark mark, const LevelData& level, std::optional<PieceRef> piece);

  private:
    engine::Rect BoardBox(const LevelData& level, PieceRef piece) const;
    engine::Image& MarkImage(Mark mark);

    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::GameObject> board_;
    std::vector<engine::Ref<engine::GameObject>> hudBoxes_;
    engine::Ref<engine::Image> marks_[3];
    float scale_ = 1;
};

}  // namespace pinwood

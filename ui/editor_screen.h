#pragma once
// The workshop's editor: one board in its real look, a palette of pieces to drop on it (a tap on a piece of
// the palette arms it for the next tap on the board, or it is dragged there), the piece selected moved by
// dragging, turned by its handle (15 degree steps unless Shift is held) or the turn buttons, layered,
// coloured and deleted; undo and redo of every edit; the board's name and author typed in; Save writes the
// board file. Back saves and returns to the workshop's list.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"
#include "game/board_edits.h"
#include "game/game_events.h"
#include "ui/editor_board_view.h"
#include "ui/editor_verdict.h"

namespace pinwood {

class EditorScreen : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
  public:
    /// A piece of the palette: its button's name suffix and label, and what it places.
    struct PaletteEntry {
        const char* name;
        const char* label;
        BoardEdits::Tool tool;
    };
    static const std::vector<PaletteEntry>& Palette();
    /// Which text a tap on a field types into.
    enum class Field { None, Name, Author };

    // Set by the layout, owned by the scene.
    engine::Ref<engine::Text> status, verdictLabel, nameLabel, authorLabel;
    engine::Ref<engine::GameObject> turnHandle, marks;
    /// A selected bar's end handles, at its first and last holes.
    engine::Ref<engine::GameObject> endHandles[2];

    /// Opens board `n` of the workshop folder; false (and the reason said) when it cannot be read.
    bool Open(const std::filesystem::path& folder, int n);
    /// The board being edited, 0 when none is.
    int number() const { return number_; }
    BoardEdits* edits() { return edits_.get(); }
    const std::string& said() const { return said_; }

    /// The palette entry armed for the next tap on the board; none when a tap selects.
    void Arm(int entry);
    /// Places the entry's piece at a board point (a drop from the palette, a tap with it armed).
    bool PlaceAt(int entry, engine::Vec2 board);
    /// Board point under a screen point.
    engine::Vec2 BoardAt(engine::Vec2 screen) const;

    /// Test play of the board as it stands, behind the fade; the editor comes back where it was.
    void OnPlay();
    /// The same at once (the screen is already covered).
    void PlayNow();
    /// Asks the solver for a win, which becomes the board's solution.
    void OnFindSolution();
    /// Back from test play: a win that the checker's replay from a fresh board also wins becomes the
    /// board's solution.
    void TestPlayOver(const TestPlayEnd& end);
    /// The checker's verdict line now.
    const std::string& verdict() const { return verdict_; }
    bool checking() const { return checker_ && checker_->checking(); }

    void OnUndo();
    void OnRedo();
    bool Save();
    void OnBack();
    void OnTurn(float degrees);
    void OnLayer(int step);
    void OnDelete();
    void OnColour(int index);
    void Edit(Field field);
    /// Types into the field being edited: text, "\b" deletes, "\n" ends.
    void Type(const std::string& text);

    /// The turn handle's drag: from its press to where the pointer is now.
    void TurnDrag(engine::Vec2 pressScreen, engine::Vec2 screen, bool ended);
    /// An end handle's drag: the bar's end `end` follows the pointer.
    void StretchDrag(int end, engine::Vec2 pressScreen, engine::Vec2 screen, bool ended);

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;

    /// Shows `line` on the status line (and in the log).
    void Say(const std::string& line);

  private:
    void Refuse(const std::string& why);
    /// Brings the view, marks and labels to the board as it is now.
    void Refresh();
    void TracePieces() const;

    /// A solution found for the board as it is now (and still so when the checker answers).
    /// The board as test play builds it; none (and the reason said) when it cannot be played yet.
    std::optional<LevelData> Playable();
    void TakeSolution(std::vector<TapData> taps, int version, const std::string& how);

    std::unique_ptr<EditorBoardView> view_;
    std::unique_ptr<EditorVerdict> checker_;
    std::vector<engine::Rect> hudBoxes_;
    std::string verdict_;
    std::unique_ptr<BoardEdits> edits_;
    std::filesystem::path folder_;
    nlohmann::json file_;
    int number_ = 0;
    int shownVersion_ = -1, savedVersion_ = 0, checkedVersion_ = -1;
    std::optional<int> armed_;
    Field field_ = Field::None;
    engine::Vec2 pressBoard_, stretchOffset_;
    bool pressed_ = false;
    std::string said_;
};

/// Builds the editor screen under `root` (a screen of the canvas).
EditorScreen& BuildEditorScreen(engine::GameObject& root);

}  // namespace pinwood

#pragma once
// The workshop: the player's own boards (name and verdict), with New, Edit, Delete (asked first), Export and
// Back.
// Reached from the main menu's "WORKSHOP" button and from `--workshop DIR`; the folder defaults to the data
// folder's `workshop/`, exports go to its `export/`.

#include <filesystem>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/workshop_boards.h"

namespace pinwood {

class WorkshopScreen : public engine::Component {
  public:
    /// Rows shown at once; the first boards by number.
    static constexpr int kRows = 8;

    /// Where boards are kept and written to; set at start-up (`--workshop DIR`) or the data folder's.
    static void SetFolder(const std::filesystem::path& folder);
    static std::filesystem::path Folder();
    /// Whether a folder was chosen at start-up: the game then opens on the workshop.
    static bool OpenAtStart();
    static std::filesystem::path ExportFolder();

    // Set by the layout, owned by the scene.
    std::vector<engine::Ref<engine::GameObject>> rows;
    std::vector<engine::Ref<engine::Text>> rowNames, rowVerdicts;
    std::vector<engine::Ref<engine::Image>> rowImages;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::GameObject> confirm;
    engine::Ref<engine::Text> confirmLabel;

    /// Reads the folder again and shows it, keeping the selection when that board is still there.
    void Refresh();
    void OnClickRow(int row);
    /// Makes a starter board and opens it in the editor.
    void OnClickNew();
    /// Opens the selected board in the editor.
    void OnClickEdit();
    void OnClickDelete();
    void OnConfirmDelete();
    void OnCancelDelete();
    void OnClickExport();
    /// Back to the main menu behind the fade.
    void OnClickBack();
    /// Escape: closes the question, else goes back.
    void OnBack();

    /// The board selected, 0 for none.
    int selected() const { return selected_; }
    const std::vector<WorkshopBoards::Board>& boards() const { return boards_; }

    void OnEnable() override;
    /// Shows `line` on the status line (and in the log).
    void Say(const std::string& line);

  private:
    void Show();

    std::vector<WorkshopBoards::Board> boards_;
    int selected_ = 0;
};

/// Builds the workshop screen under `root` (a screen of the canvas).
WorkshopScreen& BuildWorkshopScreen(engine::GameObject& root);

}  // namespace pinwood

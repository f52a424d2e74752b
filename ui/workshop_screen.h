#pragma once
// The workshop: the player's own boards in a scrolling list (a picture of each, its name and verdict), with
// New, Edit, Duplicate, Delete (asked first), Import, Export and Back. Reached from the main menu's
// "WORKSHOP" button and from `--workshop DIR`; the folder defaults to the data folder's `workshop/`, imports
// come from its `import/`, exports go to its `export/`.

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/scroll_list_delegate.h"
#include "engine/ui/text.h"
#include "game/workshop_boards.h"

namespace pinwood {

class WorkshopScreen : public engine::Component, public engine::ScrollListDelegate {
  public:
    /// A row's height in the list, canvas units.
    static constexpr float kRowHeight = 88;

    /// Where boards are kept and written to; set at start-up (`--workshop DIR`) or the data folder's (an
    /// empty path goes back to it).
    static void SetFolder(const std::filesystem::path& folder);
    static std::filesystem::path Folder();
    /// Whether a folder was chosen at start-up: the game then opens on the workshop.
    static bool OpenAtStart();
    static std::filesystem::path ExportFolder();
    static std::filesystem::path ImportFolder();

    // Set by the layout, owned by the scene.
    engine::Ref<engine::ScrollList> list;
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
    /// Test play of the selected board at once; it ends in the editor on that board.
    void OnClickPlay();
    void OnClickDuplicate();
    void OnClickImport();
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
    /// Page Up and Page Down scroll the list a page.
    void Update() override;
    /// Shows `line` on the status line (and in the log).
    void Say(const std::string& line);

    int RowCount(engine::ScrollList& list) override;
    float RowSize(engine::ScrollList& list, int row) override;
    /// Row `row` shows the row-th board: its view is named "WorkshopRow" and row + 1.
    engine::GameObject& RowView(engine::ScrollList& list, int row) override;

  private:
    /// Binds the rows in view again (the selection moved).
    void Show();
    void Reveal(int number);
    void Bind(engine::GameObject& view, int row);
    engine::GameObject& BuildRow();

    std::vector<WorkshopBoards::Board> boards_;
    int selected_ = 0;
    // The boards' pictures, drawn as their rows first come into view after each reading of the folder.
    std::map<int, std::shared_ptr<engine::Texture>> pictures_;
};

/// Builds the workshop screen under `root` (a screen of the canvas).
WorkshopScreen& BuildWorkshopScreen(engine::GameObject& root);

}  // namespace pinwood

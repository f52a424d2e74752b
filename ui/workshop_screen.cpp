/*
 * Keeps the boards read from a folder and the number of the selected one, and turns button presses
 * into operations on them. Refresh is the hub: it reads the folder again, drops the cached
 * pictures, settles the selection and reloads the scroll list, which calls back through RowCount,
 * RowSize and RowView for its rows. Handlers that add a board set the selection first, then
 * refresh, reveal the row and report, in that order, because refreshing may write its own line to
 * the status text. BuildWorkshopScreen assembles the objects and wires them to the handlers.
 */
#include "ui/workshop_screen.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "core/ui_factory.h"
#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/log/debug_log.h"
#include "engine/ui/rect_transform.h"
#include "game/board_thumbnail.h"
#include "ui/base_button.h"
#include "ui/editor_screen.h"
#include "ui/ribbon.h"
#include "ui/ui_controller.h"

namespace pinwood {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kLeft{0, 0.5f};
constexpr float kRowGap = 8, kPicture = 76, kListTop = 160, kListBottom = 330;
constexpr int kPictureSide = 128;
const Color kRow = Color::Hex(0x6a3f1c, 0.55f), kRowSelected = Color::Hex(0x2f5e22, 0.85f);

// What a row of the list shows; bound again to another board whenever the list recycles it.
class WorkshopRowView : public engine::Component {
  public:
    // Stays -1 until the first Bind, a value OnClickRow rejects.
    int row = -1;
    engine::Ref<engine::Image> background, picture;
    engine::Ref<engine::Text> name, verdict;
};

// Holds the folder chosen by SetFolder; empty means none was chosen. Folder and OpenAtStart both
// read this one value, so they cannot disagree.
std::optional<std::filesystem::path>& ChosenFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::filesystem::path DataFolder() {
    return std::filesystem::path(engine::Application::persistentDataPath());
}

}  // namespace

void WorkshopScreen::SetFolder(const std::filesystem::path& folder) {
    ChosenFolder() = folder.empty() ? std::nullopt : std::optional(folder);
}

bool WorkshopScreen::OpenAtStart() {
    return ChosenFolder().has_value();
}

// Asked again for each WorkshopBoards that is made, so a changed folder takes effect at the next
// operation.
std::filesystem::path WorkshopScreen::Folder() {
    return ChosenFolder() ? *ChosenFolder() : DataFolder() / "workshop";
}

std::filesystem::path WorkshopScreen::ExportFolder() {
    return DataFolder() / "export";
}

std::filesystem::path WorkshopScreen::ImportFolder() {
    return DataFolder() / "import";
}

void WorkshopScreen::OnEnable() {
    // A question left open when the screen was last hidden must not come back with it.
    if (confirm) confirm->SetActive(false);
    // Cleared before Refresh, which may put the "No boards yet" line there.
    Say("");
    Refresh();
}

void WorkshopScreen::Refresh() {
    boards_ = WorkshopBoards(Folder()).List();
    // Pictures are cached by board number, and a board may have been edited under the same number
    // since, so they are drawn anew after each reading.
    pictures_.clear();
    bool kept = false;
    for (const auto& board : boards_)
        kept = kept || board.number == selected_;
    // A selection that has vanished falls to the first board, or to 0 when the folder is empty.
    // With boards 2, 5 and 7 and a selection of 6, board 2 becomes selected.
    if (!kept) selected_ = boards_.empty() ? 0 : boards_.front().number;
    if (list) {
        // Where the player had scrolled to, as far as the list still reaches.
        float max = list->maxScroll(), at = list->scrollPosition();
        list->ReloadData(0);
        list->SetScrollPosition(max > 0 ? at : 0);
    }
    Show();
}

void WorkshopScreen::Show() {
    // Only rows that have a view are bound here; the others get their colours and texts from
    // RowView when they scroll in.
    if (list)
        for (int row : list->RowsInView())
            if (engine::GameObject* view = list->ViewForRow(row)) Bind(*view, row);
    if (boards_.empty()) Say("No boards yet: press NEW to make one.");
}

// Brings board `number`'s row into the middle of the list.
void WorkshopScreen::Reveal(int number) {
    // The list counts rows from 0 while boards carry their own numbers, so the number has to be
    // looked up. An unknown number moves nothing and only binds the visible rows again.
    for (size_t i = 0; i < boards_.size(); ++i)
        if (boards_[i].number == number && list) list->JumpToRow(static_cast<int>(i), 0.5f, 0.5f);
    Show();
}

void WorkshopScreen::Bind(engine::GameObject& view, int row) {
    auto* cells = view.GetComponent<WorkshopRowView>();
    // A view without the row component, or a row outside the current boards, is left as it is.
    if (!cells || row < 0 || row >= static_cast<int>(boards_.size())) return;
    const auto& board = boards_[static_cast<size_t>(row)];
    view.name = "WorkshopRow" + std::to_string(row + 1);
    // The click handler reads this field at the moment of the press, so a recycled view selects
    // the board it shows now and not the one it was built for.
    cells->row = row;
    std::string title = std::to_string(board.number);
    title += ". ";
    title += board.name;
    cells->name->text = title;
    cells->verdict->text = board.verdict;
    cells->background->color = board.number == selected_ ? kRowSelected : kRow;
    // A damaged board has no picture: its verdict says why.
    auto& picture = pictures_[board.number];
    if (!picture && board.level) picture = BoardThumbnail::Draw(*board.level, kPictureSide);
    cells->picture->sprite = picture;
    cells->picture->gameObject().SetActive(picture != nullptr);
}

int WorkshopScreen::RowCount(engine::ScrollList&) {
    return static_cast<int>(boards_.size());
}

float WorkshopScreen::RowSize(engine::ScrollList&, int) {
    return kRowHeight;
}

engine::GameObject& WorkshopScreen::RowView(engine::ScrollList& scroller, int row) {
    // The callback builds a view when the list needs a new one for "board" rows. Bind then runs in
    // either case, since a reused view still shows its former board.
    engine::GameObject& view = scroller.GetRowView("board", [this]() -> GameObject& { return BuildRow(); });
    Bind(view, row);
    return view;
}

void WorkshopScreen::Update() {
    if (!list) return;
    // The first element names std::pair so that the type of the braced list can be deduced. Page
    // Down scrolls by +1 page, Page Up by -1.
    for (auto [key, pages] : {std::pair{engine::KeyCode::PageDown, 1.0f}, {engine::KeyCode::PageUp, -1.0f}})
        if (engine::Input::GetKeyDown(key)) list->ScrollByPages(pages);
}

// Builds an empty row: the layout is fixed here, while texts, picture and row number come from
// Bind.
GameObject& WorkshopScreen::BuildRow() {
    engine::Ref<WorkshopScreen> s(this);
    auto& object = GameObject::Create("WorkshopRow");
    engine::RectTransform::Of(object);
    auto& cells = object.AddComponent<WorkshopRowView>();
    engine::Ref<WorkshopRowView> bound(cells);
    cells.background = UiFactory::AddImage(object, "", kRow);
    // The handler captures the row component and not a row number, because the number changes with
    // each binding. Both references are tested, as either object may be gone when the press
    // arrives.
    object.AddComponent<BaseButton>().onClick.AddListener([s, bound] {
        if (s && bound) s->OnClickRow(bound->row);
    });
    auto& picture =
        UiFactory::Rect("WorkshopRowPicture", object, {kLeft, {8 + kPicture / 2, 0}, {kPicture, kPicture}});
    cells.picture = picture.AddComponent<engine::Image>();
    cells.picture->preserveAspect = true;
    // Keeps the picture out of hit testing, so a press on it goes to the row's button.
    cells.picture->raycastTarget = false;
    auto line = [&object](const char* name, float y, int size) -> engine::Text& {
        // The text starts after the picture and its gaps: left is 8 + 76 + 12 = 96, width is 480 -
        // 96 - 12 = 372. Positions are centres, so the label sits at x = 96 + 186 = 282.
        float left = 8 + kPicture + 12, width = 480 - left - 12;
        auto& rect = UiFactory::Rect(name, object, {kLeft, {left + width / 2, y}, {width, 34}});
        auto& label = UiFactory::Label(rect, "", size);
        label.alignment = engine::Text::Alignment::MiddleLeft;
        label.ellipsis = true;
        return label;
    };
    cells.name = line("WorkshopRowName", 16, 26);
    cells.verdict = line("WorkshopRowVerdict", -18, 20);
    return object;
}

// An empty line clears the status text and is not logged.
void WorkshopScreen::Say(const std::string& line) {
    if (status) status->text = line;
    if (!line.empty()) engine::Debug::Log("workshop: " + line);
}

void WorkshopScreen::OnClickRow(int row) {
    if (row < 0 || row >= static_cast<int>(boards_.size())) return;
    // The reference stays valid through Show, which binds views again but does not reload boards_.
    const auto& board = boards_[static_cast<size_t>(row)];
    selected_ = board.number;
    Show();
    // The row may cut the verdict short: the whole of it goes below.
    Say("Board " + std::to_string(board.number) + ": " + board.verdict);
}

void WorkshopScreen::OnClickNew() {
    std::string why;
    if (std::optional<int> n = WorkshopBoards(Folder()).Create(why)) {
        // Set before Refresh, which keeps a selection it finds in the folder; the new board then
        // stays selected for OnClickEdit below.
        selected_ = *n;
        Refresh();
        Reveal(*n);
        Say("Board " + std::to_string(*n) + " made: one plank on two screws.");
        OnClickEdit();
    } else {
        Say("No new board: " + why + ".");
    }
}

void WorkshopScreen::OnClickEdit() {
    if (selected_ == 0) {
        Say("Nothing to edit: press NEW to make a board.");
        return;
    }
    UIController* ui = UIController::Instance();
    if (!ui) return;
    // The number is copied into the callback, so the editor opens the board that was selected at
    // the press, whatever is selected when the fade gets there.
    int n = selected_;
    ui->StartFadeScreen([n] {
        if (UIController* c = UIController::Instance()) c->OpenEditor(n);
    });
}

void WorkshopScreen::OnClickDuplicate() {
    if (selected_ == 0) {
        Say("Nothing to duplicate: there is no board.");
        return;
    }
    std::string why;
    // Remembered because selected_ moves to the copy before the message names the source.
    int from = selected_;
    if (std::optional<int> n = WorkshopBoards(Folder()).Duplicate(from, why)) {
        selected_ = *n;
        Refresh();
        Reveal(*n);
        Say("Board " + std::to_string(*n) + " made: a copy of board " + std::to_string(from) + ".");
    } else {
        Say("No copy: " + why + ".");
    }
}

void WorkshopScreen::OnClickImport() {
    WorkshopBoards::Imported got = WorkshopBoards(Folder()).Import(ImportFolder());
    // The first board taken in becomes the selection. When none was, the list and the selection
    // stay untouched.
    if (!got.numbers.empty()) {
        selected_ = got.numbers.front();
        Refresh();
        Reveal(selected_);
    }
    std::string line;
    // Nothing taken and nothing refused means no board file was found, so the line tells the
    // player where to put them.
    if (got.numbers.empty() && got.refused.empty()) {
        line = "Nothing to import: put board files in " + ImportFolder().string();
    } else {
        // Three boards taken and two files refused give "Imported 3 boards as 4, 5, 6. Not taken:
        // ... (and 1 more)". If all were refused, the line starts with "Imported 0 boards."
        line = "Imported " + std::to_string(got.numbers.size()) +
               (got.numbers.size() == 1 ? " board" : " boards");
        for (size_t i = 0; i < got.numbers.size(); ++i)
            line += (i == 0 ? " as " : ", ") + std::to_string(got.numbers[i]);
        line += ".";
        // Every refusal goes to the log; the first is shown with the count of the rest.
        for (const std::string& refused : got.refused)
            engine::Debug::LogWarning("workshop import: " + refused);
        if (!got.refused.empty()) {
            line += " Not taken: " + got.refused.front();
            if (got.refused.size() > 1) line += " (and " + std::to_string(got.refused.size() - 1) + " more)";
        }
    }
    Say(line);
}

void WorkshopScreen::OnClickPlay() {
    if (selected_ == 0) {
        Say("Nothing to play: press NEW to make a board.");
        return;
    }
    UIController* ui = UIController::Instance();
    if (!ui) return;
    int n = selected_;
    ui->StartFadeScreen([n] {
        UIController* c = UIController::Instance();
        if (!c) return;
        c->OpenEditor(n);
        // Play starts from the editor, so it is asked for only if OpenEditor really made the
        // editor the current screen.
        if (EditorScreen* editor = c->uiState == UIState::Editor ? c->editor.get() : nullptr)
            editor->PlayNow();
    });
}

// Only asks; the removal happens in OnConfirmDelete, which acts on the same selected_.
void WorkshopScreen::OnClickDelete() {
    if (selected_ == 0) {
        Say("Nothing to delete: there is no board.");
        return;
    }
    if (confirmLabel) confirmLabel->text = "DELETE BOARD " + std::to_string(selected_) + "?";
    if (confirm) confirm->SetActive(true);
}

void WorkshopScreen::OnConfirmDelete() {
    if (confirm) confirm->SetActive(false);
    std::string why;
    // Kept for the message, since selected_ is reset before it is written.
    int gone = selected_;
    if (gone == 0) return;
    if (WorkshopBoards(Folder()).Remove(gone, why)) {
        // Zero matches no board, so Refresh moves the selection to the first one left. A failed
        // removal skips this and keeps the selection.
        selected_ = 0;
        Refresh();
        Say("Board " + std::to_string(gone) + " deleted.");
    } else {
        Say("Not deleted: " + why + ".");
    }
}

void WorkshopScreen::OnCancelDelete() {
    if (confirm) confirm->SetActive(false);
    Say("Nothing deleted.");
}

void WorkshopScreen::OnClickExport() {
    if (selected_ == 0) {
        Say("Nothing to export: there is no board.");
        return;
    }
    std::string why;
    // Export gives the written path on success; otherwise the reason is in why.
    if (auto path = WorkshopBoards(Folder()).Export(selected_, ExportFolder(), why))
        Say("Exported to " + path->string());
    else
        Say("Not exported: " + why + ".");
}

void WorkshopScreen::OnClickBack() {
    UIController* ui = UIController::Instance();
    if (!ui) return;
    ui->StartFadeScreen([] {
        if (UIController* c = UIController::Instance()) c->OpenMainMenu();
    });
}

void WorkshopScreen::OnBack() {
    // While the question is open, going back means "keep the board" and does not leave the screen.
    if (confirm && confirm->activeSelf()) {
        OnCancelDelete();
        return;
    }
    OnClickBack();
}

WorkshopScreen& BuildWorkshopScreen(GameObject& root) {
    auto& screen = root.AddComponent<WorkshopScreen>();
    engine::Ref<WorkshopScreen> s(screen);
    UiFactory::AddImage(root, "UI/bg_list");
    Ribbon::Titled("WorkshopRibbon", root, {kTop, {0, -90}, {440, 120}}, "WORKSHOP", 46);
    UiFactory::Button<BaseButton>("ButtonWorkshopBack", root, {{0, 1}, {52, -56}, {76, 76}}, "UI/button_back",
                                  [s] {
                                      if (s) s->OnClickBack();
                                  });

    // The list fills what the ribbon and the buttons leave of a 960 unit high canvas: 960 - 160 -
    // 330 = 470 high. Its centre lies 160 + 235 = 395 below the top edge, hence the negative y.
    auto& viewport = UiFactory::Rect(
        "WorkshopList", root,
        {kTop, {0, -kListTop - (960 - kListTop - kListBottom) / 2}, {496, 960 - kListTop - kListBottom}});
    // A faint tray that also catches drags that start between the rows.
    UiFactory::AddImage(viewport, "", Color::Hex(0x1a120c, 0.15f));
    screen.list = viewport.AddComponent<engine::ScrollList>();
    screen.list->spacing = kRowGap;
    // From here on the list asks this screen for the number, size and views of its rows.
    screen.list->SetDelegate(&screen);

    auto& words = UiFactory::Rect("WorkshopStatus", root, {kBottom, {0, kListBottom - 44}, {520, 80}});
    auto& status = UiFactory::Label(words, "", 20);
    status.wrap = true;
    screen.status = status;

    // One entry per button: object name, caption and the member function a press calls. The loop
    // below lays them out in this order.
    struct Action {
        const char* name;
        const char* label;
        void (WorkshopScreen::*handler)();
    };
    const Action actions[] = {{"ButtonWorkshopNew", "NEW", &WorkshopScreen::OnClickNew},
                              {"ButtonWorkshopEdit", "EDIT", &WorkshopScreen::OnClickEdit},
                              {"ButtonWorkshopPlay", "PLAY", &WorkshopScreen::OnClickPlay},
                              {"ButtonWorkshopDuplicate", "COPY", &WorkshopScreen::OnClickDuplicate},
                              {"ButtonWorkshopDelete", "DELETE", &WorkshopScreen::OnClickDelete},
                              {"ButtonWorkshopImport", "IMPORT", &WorkshopScreen::OnClickImport},
                              {"ButtonWorkshopExport", "EXPORT", &WorkshopScreen::OnClickExport}};
    // Rows of up to four, each row centred.
    constexpr int kPerRow = 4;
    const int count = static_cast<int>(std::size(actions));
    for (int i = 0; i < count; ++i) {
        // The integer division finds the first index of the row, so the last row counts only what
        // is left. Seven buttons give a row of 4 at x = -192, -64, 64, 192 and y = 190, then a row
        // of 3 at x = -128, 0, 128 and y = 100.
        int inRow = std::min(kPerRow, count - i / kPerRow * kPerRow);
        float x = (static_cast<float>(i % kPerRow) - static_cast<float>(inRow - 1) / 2) * 128;
        float y = 190 - static_cast<float>(i / kPerRow) * 90;
        const Action& action = actions[i];
        auto& button = UiFactory::Button<BaseButton>(action.name, root, {kBottom, {x, y}, {120, 80}},
                                                     "UI/button_wide_green", [s, h = action.handler] {
                                                         if (s) (s.get()->*h)();
                                                     });
        UiFactory::Label(button.gameObject(), action.label, 26);
    }

    // The question is a full-size layer with a dimming image, built after the list and buttons it
    // covers.
    auto& confirm = UiFactory::Fill("WorkshopConfirm", root);
    UiFactory::AddImage(confirm, "", Color::Hex(0x1a120c, 0.55f));
    auto& panel = UiFactory::Rect("WorkshopConfirmPanel", confirm, {kCentre, {0, 0}, {440, 300}});
    UiFactory::AddImage(panel, "UI/panel_small");
    auto& question = UiFactory::Rect("WorkshopConfirmText", panel, {kTop, {0, -80}, {400, 60}});
    // Left empty here; OnClickDelete writes the board's number into it before showing the layer.
    screen.confirmLabel = UiFactory::Label(question, "", 32);
    auto& yes = UiFactory::Button<BaseButton>("ButtonWorkshopConfirmDelete", panel,
                                              {kBottom, {-100, 80}, {170, 80}}, "UI/button_wide_green", [s] {
                                                  if (s) s->OnConfirmDelete();
                                              });
    UiFactory::Label(yes.gameObject(), "DELETE", 30);
    auto& no = UiFactory::Button<BaseButton>("ButtonWorkshopCancelDelete", panel,
                                             {kBottom, {100, 80}, {170, 80}}, "UI/button_wide_green", [s] {
                                                 if (s) s->OnCancelDelete();
                                             });
    UiFactory::Label(no.gameObject(), "KEEP", 30);
    // Starts hidden, and OnBack relies on this active flag to tell whether the question is open.
    confirm.SetActive(false);
    screen.confirm = confirm;
    return screen;
}

}  // namespace pinwood

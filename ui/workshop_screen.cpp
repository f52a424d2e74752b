#include "ui/workshop_screen.h"

#include <optional>
#include <string>

#include "core/ui_factory.h"
#include "engine/app/application.h"
#include "engine/log/debug_log.h"
#include "ui/base_button.h"
#include "ui/ribbon.h"
#include "ui/ui_controller.h"

namespace pinwood {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};
constexpr float kRowPitch = 84;
const Color kRow = Color::Hex(0x6a3f1c, 0.55f), kRowSelected = Color::Hex(0x2f5e22, 0.85f);

std::optional<std::filesystem::path>& ChosenFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::filesystem::path DataFolder() {
    return std::filesystem::path(engine::Application::persistentDataPath());
}

}  // namespace

void WorkshopScreen::SetFolder(const std::filesystem::path& folder) {
    ChosenFolder() = folder;
}

bool WorkshopScreen::OpenAtStart() {
    return ChosenFolder().has_value();
}

std::filesystem::path WorkshopScreen::Folder() {
    return ChosenFolder() ? *ChosenFolder() : DataFolder() / "workshop";
}

std::filesystem::path WorkshopScreen::ExportFolder() {
    return DataFolder() / "export";
}

void WorkshopScreen::OnEnable() {
    if (confirm) confirm->SetActive(false);
    Say("");
    Refresh();
}

void WorkshopScreen::Refresh() {
    boards_ = WorkshopBoards(Folder()).List();
    bool kept = false;
    for (const auto& board : boards_)
        kept = kept || board.number == selected_;
    if (!kept) selected_ = boards_.empty() ? 0 : boards_.front().number;
    Show();
}

void WorkshopScreen::Show() {
    for (size_t i = 0; i < rows.size(); ++i) {
        bool used = i < boards_.size();
        if (rows[i]) rows[i]->SetActive(used);
        if (!used) continue;
        const auto& board = boards_[i];
        std::string title = std::to_string(board.number);
        title += ". ";
        title += board.name;
        if (rowNames[i]) rowNames[i]->text = title;
        if (rowVerdicts[i]) rowVerdicts[i]->text = board.verdict;
        if (rowImages[i]) rowImages[i]->color = board.number == selected_ ? kRowSelected : kRow;
    }
    if (boards_.empty()) Say("No boards yet: press NEW to make one.");
}

void WorkshopScreen::Say(const std::string& line) {
    if (status) status->text = line;
    if (!line.empty()) engine::Debug::Log("workshop: " + line);
}

void WorkshopScreen::OnClickRow(int row) {
    if (row < 0 || row >= static_cast<int>(boards_.size())) return;
    const auto& board = boards_[static_cast<size_t>(row)];
    selected_ = board.number;
    Show();
    // The row may cut the verdict short: the whole of it goes below.
    Say("Board " + std::to_string(board.number) + ": " + board.verdict);
}

void WorkshopScreen::OnClickNew() {
    std::string why;
    if (std::optional<int> n = WorkshopBoards(Folder()).Create(why)) {
        selected_ = *n;
        Refresh();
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
    int n = selected_;
    ui->StartFadeScreen([n] {
        if (UIController* c = UIController::Instance()) c->OpenEditor(n);
    });
}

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
    int gone = selected_;
    if (gone == 0) return;
    if (WorkshopBoards(Folder()).Remove(gone, why)) {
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

    for (int i = 0; i < WorkshopScreen::kRows; ++i) {
        auto& row = UiFactory::Button<BaseButton>("WorkshopRow" + std::to_string(i + 1), root,
                                                  {kTop, {0, -205 - i * kRowPitch}, {480, 76}}, "", [s, i] {
                                                      if (s) s->OnClickRow(i);
                                                  });
        auto& image = *row.gameObject().GetComponent<engine::Image>();
        image.color = kRow;
        auto line = [&row](const char* name, float y, int size) -> engine::Text& {
            auto& rect = UiFactory::Rect(name, row.gameObject(), {kCentre, {0, y}, {456, 34}});
            auto& label = UiFactory::Label(rect, "", size);
            label.alignment = engine::Text::Alignment::MiddleLeft;
            label.ellipsis = true;
            return label;
        };
        screen.rows.emplace_back(row.gameObject());
        screen.rowNames.emplace_back(line("WorkshopRowName", 16, 26));
        screen.rowVerdicts.emplace_back(line("WorkshopRowVerdict", -18, 20));
        screen.rowImages.emplace_back(image);
        row.gameObject().SetActive(false);
    }

    auto& words = UiFactory::Rect("WorkshopStatus", root, {kBottom, {0, 260}, {520, 90}});
    auto& status = UiFactory::Label(words, "", 20);
    status.wrap = true;
    screen.status = status;

    struct Action {
        const char* name;
        const char* label;
        void (WorkshopScreen::*handler)();
    };
    const Action actions[] = {{"ButtonWorkshopNew", "NEW", &WorkshopScreen::OnClickNew},
                              {"ButtonWorkshopEdit", "EDIT", &WorkshopScreen::OnClickEdit},
                              {"ButtonWorkshopDelete", "DELETE", &WorkshopScreen::OnClickDelete},
                              {"ButtonWorkshopExport", "EXPORT", &WorkshopScreen::OnClickExport}};
    float x = -192;
    for (const Action& action : actions) {
        auto& button = UiFactory::Button<BaseButton>(action.name, root, {kBottom, {x, 150}, {120, 80}},
                                                     "UI/button_wide_green", [s, h = action.handler] {
                                                         if (s) (s.get()->*h)();
                                                     });
        UiFactory::Label(button.gameObject(), action.label, 26);
        x += 128;
    }

    auto& confirm = UiFactory::Fill("WorkshopConfirm", root);
    UiFactory::AddImage(confirm, "", Color::Hex(0x1a120c, 0.55f));
    auto& panel = UiFactory::Rect("WorkshopConfirmPanel", confirm, {kCentre, {0, 0}, {440, 300}});
    UiFactory::AddImage(panel, "UI/panel_small");
    auto& question = UiFactory::Rect("WorkshopConfirmText", panel, {kTop, {0, -80}, {400, 60}});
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
    confirm.SetActive(false);
    screen.confirm = confirm;
    return screen;
}

}  // namespace pinwood

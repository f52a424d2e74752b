/*
 * Turns the level numbers into row records, serves them to the scroller as its delegate and
 * decides where the list stands when it opens. Opening reloads the rows first, so that their cells
 * are filled from the current progress, and then jumps to a row. While `showing` is true, Update
 * turns page keys into scrolling and LateUpdate reports the cells in sight once the list is at
 * rest.
 */
#include "ui/list_level.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/section_settings.h"
#include "core/sound_manager.h"
#include "core/trace.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "game/level_source.h"
#include "ui/level_row_cell_view.h"
#include "ui/ui_controller.h"

namespace pinwood {

void ListLevel::Awake() {
    if (scroller) {
        // The delegate goes in before LoadData reloads the scroller, because the row count, sizes
        // and views all come from this object.
        scroller->SetDelegate(this);
        engine::Ref<ListLevel> self(this);
        scroller->onBeginDrag.AddListener([self] {
            if (self) self->OnBeginDrag();
        });
    }
    LoadData();
}

void ListLevel::LoadData() {
    _data.clear();
    int levels = static_cast<int>(LevelSource::Numbers().size());
    // Rounds up so that a part-filled row still counts: 10 levels at 3 per row give (10 + 2) / 3 =
    // 4 rows. The cell count must not be zero.
    int rows = (levels + numberOfCellsPerRow - 1) / numberOfCellsPerRow;
    for (int id = 1; id <= rows; ++id)
        _data.push_back(std::make_unique<RowData>(id));
    _data.push_back(std::make_unique<FooterData>());
    if (scroller) scroller->ReloadData(0);
}

int ListLevel::RowCount(engine::ScrollList&) {
    return static_cast<int>(_data.size());
}

float ListLevel::RowSize(engine::ScrollList&, int) {
    return kRowSize;
}

// `row` is a 0-based index into `_data`, and the record's type picks the template. Level rows and
// the footer use separate recycling keys, so neither gets the other's view. A recycled view still
// carries its former row's contents, hence the name and cells are set on each call.
engine::GameObject& ListLevel::RowView(engine::ScrollList& list, int row) {
    auto build = [](const std::function<engine::GameObject&()>& make) -> engine::GameObject& {
        return make ? make() : engine::GameObject::Create("Row");
    };
    if (dynamic_cast<const RowData*>(_data[row].get())) {
        int n = numberOfCellsPerRow;
        engine::GameObject& view =
            list.GetRowView("row", [&]() -> engine::GameObject& { return build(rowTemplate); });
        view.name = "Cell " + std::to_string(row * n) + " to " + std::to_string(row * n + n - 1);
        if (auto* cells = view.GetComponent<LevelRowCellView>()) cells->SetData(row);
        return view;
    }
    engine::GameObject& view =
        list.GetRowView("footer", [&]() -> engine::GameObject& { return build(footerTemplate); });
    view.name = "[Cross Ads]";
    return view;
}

void ListLevel::OnOpen(bool scrollToFirst, bool firstOpen) {
    if (container) {
        container->SetActive(true);
        container->transform().SetLocalPosition({0, 0, 0});
    }
    if (GameController* game = GameController::Instance()) game->SetState(GameController::State::Waiting);
    if (scroller) scroller->ReloadData(0);

    int n = numberOfCellsPerRow;
    int lastRow = RowOf(LevelSource::Last());
    int row = 0;
    // `firstOpen` wins over `scrollToFirst`; with neither set and no game controller, the list
    // opens at row 0.
    if (firstOpen) {
        row = RowOf(SectionSettings::BiggestPlayLevel());
    } else if (scrollToFirst) {
        Jump(0, 0.5f);
        showing = true;
        return;
    } else if (GameController* game = GameController::Instance()) {
        row = RowOf(game->currentLevelID);
    }
    // Centred, unless that would leave the last rows of levels short of the view's bottom.
    if (lastRow - row > n - 1) {
        Jump(row, 0.5f);
    } else {
        // With three cells a row and 9 as the last level row, row 6 is centred (9 - 6 > 2), while
        // rows 7 to 9 put the bottom of row 9 at the view's bottom, leaving the footer below it.
        Jump(lastRow, 1);
    }
    showing = true;
}

// The row of the cell of `level`, or of the first level after it that the list shows.
int ListLevel::RowOf(int level) const {
    const std::vector<int>& levels = LevelSource::Numbers();
    auto at = std::lower_bound(levels.begin(), levels.end(), level) - levels.begin();
    // The search needs ascending numbers. With levels 1, 2, 5, 8 and three cells a row, level 3
    // finds index 2, row 0; level 9 finds the end, is held to index 3 and gives row 1. An empty
    // list gives -1 / 3, which truncates to row 0.
    return static_cast<int>(std::min<ptrdiff_t>(at, std::ssize(levels) - 1)) / numberOfCellsPerRow;
}

// Brings the point `offset` of the row (0 top, 1 bottom) to the same point of the view, at once.
void ListLevel::Jump(int row, float offset) {
    if (!scroller) return;
    scroller->JumpToRow(row, offset, offset);
    Trace::Emit("list_jump", {{"row", row}, {"align", offset == 1 ? "bottom" : "centre"}});
    // Forgets the last reported position, so a jump that lands where the list already stood is
    // still traced.
    tracedPosition_ = -1;
    TraceRowsInSight();
}

void ListLevel::OnClose() {
    showing = false;
    if (container) container->SetActive(false);
}

void ListLevel::OnClickBackToMainMenu() {
    UIController* ui = UIController::Instance();
    if (!ui) return;
    engine::Ref<ListLevel> self(this);
    ui->StartFadeScreen([self] {
        // The menu opens even if the list has been destroyed by the time the fade calls back.
        if (UIController* c = UIController::Instance()) c->OpenMainMenu();
        if (self) self->OnClose();
    });
}

void ListLevel::OnBeginDrag() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayNextPageLevel();
}

void ListLevel::Update() {
    if (!showing || !scroller) return;
    for (auto [key, pages] : {std::pair{engine::KeyCode::PageDown, 1.0f}, {engine::KeyCode::PageUp, -1.0f}}) {
        if (!engine::Input::GetKeyDown(key) || scroller->dragging()) continue;
        scroller->ScrollByPages(pages);
        OnBeginDrag();
    }
}

void ListLevel::LateUpdate() {
    if (showing) TraceRowsInSight();
}

void ListLevel::TraceRowsInSight() {
    if (!Trace::isOpen() || !scroller || scroller->dragging() || scroller->velocity() != 0) return;
    if (scroller->scrollPosition() == tracedPosition_) return;
    // Stored before the cells are gathered, so a resting list is reported once per position rather
    // than every frame.
    tracedPosition_ = scroller->scrollPosition();
    engine::Rect view = engine::RectTransform::Of(scroller->gameObject()).ScreenBounds();
    int first = -1, last = -1;
    nlohmann::json cells = nlohmann::json::object();
    for (int row : scroller->RowsInView()) {
        engine::GameObject* rowView = scroller->ViewForRow(row);
        auto* cellsOfRow = rowView ? rowView->GetComponent<LevelRowCellView>() : nullptr;
        // The footer has no LevelRowCellView and drops out here; if no cell is in sight, the rows
        // are reported as -1, -1.
        if (!cellsOfRow) continue;
        for (const auto& cell : cellsOfRow->rowCellViews) {
            if (!cell || !cell->container || !cell->container->activeSelf()) continue;
            engine::Vec2 at = engine::RectTransform::Of(*cell->container).ScreenBounds().center();
            // A cell cut by the view's edge counts as long as its centre is inside.
            if (!view.Contains(at)) continue;
            cells[cell->container->name] = {std::round(at.x), std::round(at.y)};
            if (first < 0) first = row;
            last = row;
        }
    }
    Trace::Emit("list_rows", {{"rows", {first, last}}, {"cells", cells}});
}

}  // namespace pinwood

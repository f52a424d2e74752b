#pragma once
// The level-select screen: a virtualising list of rows of level cells for every level there is (the game's,
// or a tester's folder of boards), then a footer row for the cross-promotion cell. Opening it jumps to the
// row of the level reached; back returns to the main menu behind the fade. Besides dragging, the wheel and
// Page Up / Page Down scroll it.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/scroll_list_delegate.h"
#include "ui/list_data.h"

namespace pinwood {

class ListLevel : public engine::Component, public engine::ScrollListDelegate {
  public:
    /// Height of every row, the footer's too, in canvas units.
    static constexpr float kRowSize = 275;

    // Set by the layout; owned by the scene.
    /// The list's visible panel.
    engine::Ref<engine::GameObject> container;
    /// The rows: one RowData per row of cells, then one FooterData.
    std::vector<std::unique_ptr<Data>> _data;
    engine::Ref<engine::ScrollList> scroller;
    /// Build a fresh view of a level row (with a LevelRowCellView) and of the footer; the scroller
    /// recycles what they built.
    std::function<engine::GameObject&()> rowTemplate, footerTemplate;
    int numberOfCellsPerRow = 3;
    bool showing = false;

    /// Shows the list at the row of the level reached (`firstOpen`), at the top (`scrollToFirst`) or at the
    /// row of the level in play.
    void OnOpen(bool scrollToFirst, bool firstOpen);
    void OnClose();
    void OnClickBackToMainMenu();
    /// A drag of the list began: the page-turn sound.
    void OnBeginDrag();
    /// Builds the rows and reloads the scroller.
    void LoadData();

    int RowCount(engine::ScrollList& list) override;
    float RowSize(engine::ScrollList& list, int row) override;
    engine::GameObject& RowView(engine::ScrollList& list, int row) override;

    /// The list is set up as soon as it first becomes active, because opening it comes in the same call.
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    int RowOf(int level) const;
    void Jump(int row, float offset);
    /// Traces the level rows and the cells in sight whenever the list comes to rest somewhere new.
    void TraceRowsInSight();

    float tracedPosition_ = -1;
};

}  // namespace pinwood

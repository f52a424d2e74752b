#pragma once
// A row view of the level list: its level cells, left to right. Filled again each time the list shows the
// row, so the looks follow the latest progress.

#include <vector>

#include "engine/scene/component.h"
#include "ui/level_cell_view.h"

namespace pinwood {

class LevelRowCellView : public engine::Component {
  public:
    /// Set by the row template; owned by the scene.
    std::vector<engine::Ref<LevelCellView>> rowCellViews;
    /// The list row this view shows.
    int startingIndex = 0;

    /// Shows list row `row`: its cells the levels there are from the (row x cells)th on, the cells past the
    /// last level hidden.
    void SetData(int row);
};

}  // namespace pinwood

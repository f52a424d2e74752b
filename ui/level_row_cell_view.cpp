#include "ui/level_row_cell_view.h"

namespace pinwood {

void LevelRowCellView::SetData(int row) {
    startingIndex = row;
    int n = static_cast<int>(rowCellViews.size());
    for (int i = 0; i < n; ++i) {
        if (rowCellViews[i]) rowCellViews[i]->SetData(row * n + i + 1);
    }
}

}  // namespace pinwood

/*
 * Maps a list row to its slice of the level numbers: with three cells, row 2 takes entries 6 to 8,
 * and 0 stands in past the end.
 */
#include "ui/level_row_cell_view.h"

#include "game/level_source.h"

namespace pinwood {

void LevelRowCellView::SetData(int row) {
    startingIndex = row;
    const std::vector<int>& levels = LevelSource::Numbers();
    size_t n = rowCellViews.size();
    for (size_t i = 0; i < n; ++i) {
        size_t at = static_cast<size_t>(row) * n + i;
        if (rowCellViews[i]) rowCellViews[i]->SetData(at < levels.size() ? levels[at] : 0);
    }
}

}  // namespace pinwood

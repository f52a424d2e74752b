/*
 * Forwards the row's start to crossAds, doing nothing when unset.
 */
#include "services/cross_ads_cell_view.h"

namespace pinwood {

void CrossAdsCellView::Start() {
    if (crossAds) crossAds->ShowCrossAds();
}

}  // namespace pinwood

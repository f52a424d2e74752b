#pragma once
// The level list's last row: the promotion, shown when the row first starts.

#include "engine/scene/component.h"
#include "services/cross_ads_event.h"

namespace pinwood {

class CrossAdsCellView : public engine::Component {
  public:
    engine::Ref<CrossAdsEvent> crossAds;

    void Start() override;
};

}  // namespace pinwood

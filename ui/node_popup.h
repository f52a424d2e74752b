#pragma once
// Offered when the player taps a locked extra slot: a rewarded video opens it. While the popup is up the
// game controller's isAddingNode keeps the lose watch from offering a revive; closing it hands the board
// back to the win and lose checks.

#include "ui/offer_popup.h"

namespace pinwood {

class NodePopup : public OfferPopup {
  public:
    /// Refused (nothing opens) while the game is waiting, for example during a win.
    void OnOpen(Answer answer);
    /// The watch-video button; it works also before the popup may be closed.
    void OnBuyNode();
    void OnClose();

    void OnDisable() override;
};

}  // namespace pinwood

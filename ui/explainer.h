#pragma once
// The first time a player meets something the screens do not explain by themselves (the look offer's tile,
// a locked extra slot, the level list's "?"), one short line with the pointing hand says what it is. Each
// is explained once (remembered in the store), goes at Escape or any tap (which goes on to what it was on),
// and waits while a hint walks the
// player through the board, a video plays or a popup is open. The board's own rules are taught by the
// levels, not here.

#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace pinwood {

class UIController;

class Explainer : public engine::Component {
  public:
    struct Topic {
        std::string_view key;   ///< stored (as 1) once explained
        std::string_view text;  ///< the line, as it stands
    };
    static constexpr Topic kLookOffer{"ExplainedLookOfferKey", "Watch a video to win this look"};
    static constexpr Topic kLockedSlot{"ExplainedLockedSlotKey", "Watch a video to open this extra slot"};
    static constexpr Topic kNextLevel{"ExplainedNextLevelKey", "Your next level: tap it to play"};

    /// Builds the (hidden) explainer on its own canvas under `parent`, above the screens and popups.
    static Explainer& Build(engine::GameObject& parent, UIController& ui);

    bool showing() const;
    /// Escape or a tap: the line goes, and stays explained.
    void Dismiss();
    void Update() override;

  private:
    void Show(const Topic& topic, engine::Vec2 screenPoint);
    /// Whether something else has the player's attention now.
    bool Busy() const;
    bool Explained(const Topic& topic);

    UIController* ui_ = nullptr;
    engine::Ref<engine::GameObject> line_, hand_, card_;
    engine::Ref<engine::Text> label_;
    std::vector<std::string_view> explained_;  // topics known explained
};

}  // namespace pinwood

#pragma once
// What the revive and extra-slot popups share: a panel that grows in and may be closed 0.1 s after it has
// grown, a rewarded video asked for the opening on show, and exactly one answer per opening to whoever
// opened it: true when the video paid out, false when the player closed the popup.

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace pinwood {

class OfferPopup : public engine::Component {
  public:
    using Answer = std::function<void(bool)>;

    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kClosableAfterSeconds = 0.1f;

    /// The panel, scaled from 0 to 1 on open and back to 0 on close; set by the layout.
    engine::Ref<engine::GameObject> container;
    /// The popup may be closed: set 0.1 s after the panel has grown, cleared once it answered.
    bool allowClickClose = false;
    /// Receiver of this opening's answer; empty once it was given.
    Answer callBack;

    /// Taken down unanswered (a new level clears the screen): the opening ends with no answer.
    void OnDisable() override;

  protected:
    /// Shows the popup and grows its panel (game time); `closable` runs when it may be closed.
    void Show(Answer answer, std::function<void()> closable);
    /// Asks for a rewarded video on behalf of this opening, traced as `kind`. `paid` runs only if the reward
    /// comes while this opening is still waiting for its answer; a late one is dropped.
    void AskVideo(const std::string& kind, std::function<void()> paid);
    /// Hands the answer to the opener; false (and nothing happens) when this opening already answered.
    bool Reply(bool value);
    /// The panel at scale 0 and the popup hidden.
    void Hide();
    bool open() const { return static_cast<bool>(callBack); }

  private:
    int opening_ = 0;
};

}  // namespace pinwood

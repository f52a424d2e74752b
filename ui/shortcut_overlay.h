#pragma once
// The list of the desktop's keys, at F1 or ?: a card over a dimmed screen, in the game's panel and font.
// While open it covers everything under it, so a tap on the board or a button reaches only the card, which
// closes (as do Escape, F1 and ? again). Opened during play, the board waits under it (the scaled clock
// stops, so nothing falls or moves unseen) and the card says so.

#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace pinwood {

class UIController;

class ShortcutOverlay : public engine::Component {
  public:
    static constexpr const char* kDuringPlay = "The board waits under this list";
    static constexpr const char* kHowToClose = "Escape, F1 or a tap closes it";

    /// Builds the (hidden) overlay on its own canvas under `parent`, over the screens, popups and explainer.
    static ShortcutOverlay& Build(engine::GameObject& parent, UIController& ui);

    bool open() const;
    /// F1 or ?: opens the list, or closes it when it is open.
    void Toggle();
    /// Escape or a tap on it; nothing when it is closed.
    void Close();
    void OnDestroy() override;

  private:
    UIController* ui_ = nullptr;
    engine::Ref<engine::GameObject> cover_, playLine_;
    /// The clock's scale before the list stopped the board; none when it did not.
    std::optional<float> heldTimeScale_;
};

}  // namespace pinwood

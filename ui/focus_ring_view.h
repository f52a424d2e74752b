#pragma once
// Draws the focus ring over whatever the keyboard or a gamepad has ringed: a frame a little outside the
// target, cream on dark brown like the board's cues, so it reads on any wood, any screen and in every
// colour vision (it is light against dark, not one hue against another). Its own canvas, above every
// screen and popup; it takes no pointer.

#include <array>
#include <optional>

#include "engine/math/rect.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace pinwood {

class FocusRingView : public engine::Component {
  public:
    /// Builds the ring's canvas as a new root object.
    static FocusRingView& Build();

    void LateUpdate() override;

  private:
    /// A `focus` line each time the ring moves, grows or goes, for automation and tests.
    void TraceMove(std::optional<engine::Rect> ringed);

    engine::Ref<engine::GameObject> frame_;
    std::optional<engine::Rect> traced_;
    // Four dark bars, then four light bars over them: top, bottom, left, right.
    std::array<engine::Ref<engine::GameObject>, 8> bars_;
};

}  // namespace pinwood

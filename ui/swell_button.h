#pragma once
// A button that answers a tap before it acts: it swells briefly and plays a click sound, and its click
// handlers run only once the swell is over. Taps during a swell are dropped. BaseButton and ButtonEffect
// are its two kinds; they differ only in timing, clock, sound and colour transition.

#include <string>

#include "engine/time/time.h"
#include "engine/ui/button.h"

namespace pinwood {

class SwellButton : public engine::Button {
  public:
    /// Size of the swell, in percent of the button's scale.
    float percentScale = 110;
    /// Swell, and hold the click back until the swell is over.
    bool isEffect = true;
    /// Play the kind's click sound at the tap.
    bool isSound = true;
    /// A swell is running.
    bool isAnimRun = false;

    float swellSeconds() const { return swellSeconds_; }
    engine::TimeBase timeBase() const { return timeBase_; }
    const std::string& clickSound() const { return clickSound_; }

    /// Notes whether the button took taps when the touch went down: a press begun before does nothing,
    /// even when the button opens before the touch comes up or its swell ends.
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;

  protected:
    SwellButton(float swellSeconds, engine::TimeBase timeBase, std::string clickSound)
        : swellSeconds_(swellSeconds), timeBase_(timeBase), clickSound_(std::move(clickSound)) {}

  private:
    float swellSeconds_;
    engine::TimeBase timeBase_;
    std::string clickSound_;
    bool downRefused_ = false;
};

}  // namespace pinwood

#pragma once
// One random look the player does not own yet, offered for a rewarded video by the reward button and the
// gift popup alike: the kind is drawn among the kinds with something left, then a look within the kind.

#include <functional>
#include <memory>

#include "engine/render/texture.h"

namespace pinwood {

class LookOffer {
  public:
    /// Kind codes of `ItemType`.
    static constexpr int kNothing = -1, kScrew = 0, kHat = 1, kSkin = 2;

    int ItemType = kNothing;
    /// The offered look's enumeration value.
    int ItemId = 0;

    /// Draws a new offer; `ItemType` stays kNothing when every look is owned.
    void Pick();
    /// The offered look's shop picture; null when there is no offer.
    std::shared_ptr<engine::Texture> Sprite() const;
    /// The take button: its sound, a video whose reward owns and wears the look and then runs `granted`,
    /// and the analytics event, sent whatever the video brings.
    void Buy(std::function<void()> granted) const;
};

}  // namespace pinwood

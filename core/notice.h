#pragma once
// The game's one notice style: a card at the top of the screen, between the corner buttons, in front of
// every screen and the video for a moment. It tells what happened ("NO VIDEO RIGHT NOW, TRY AGAIN SOON")
// or marks a reward (the look's picture or the benefit's icon, its name, a small burst). It sits over no
// button of any screen, and taps go through it. One shows at a time: a new one takes the old one's place.

#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace pinwood {

class Notice : public engine::Component {
  public:
    struct Content {
        std::string text;
        /// Shown beside the text (a reward's look or icon); none for a plain notice.
        std::shared_ptr<engine::Texture> picture;
        float seconds = 2.0f;  ///< unscaled time on screen
        bool burst = false;    ///< stars fly out of the picture as it shows
    };
    /// The card's box at the top of a 540 x 960 reference canvas: clear of the HUD's corner buttons, the
    /// list's back button and the shop's tabs.
    static constexpr float kWidth = 340, kHeight = 120, kTopGap = 12;
    /// The screens' reference canvas, which the card's own canvas scales like.
    static constexpr float kReferenceWidth = 540, kReferenceHeight = 960;

    /// Shows `content` under `owner` (an object that lives as long as the game, for a notice outlives
    /// screens) and traces a `notice` line.
    static Notice& Show(engine::GameObject& owner, Content content);
    /// The notice on screen, if any.
    static Notice* Showing();

    const std::string& text() const { return content_.text; }
    void Update() override;

  private:
    void Burst(engine::GameObject& around);

    Content content_;
    float secondsLeft_ = 0;
};

}  // namespace pinwood

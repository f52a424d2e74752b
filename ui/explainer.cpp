/*
 * Shows a line of help with a pointing hand beside something on the screen, one topic at a time.
 * Each frame Update either waits for a press to take the current line away or, when nothing else
 * is going on, looks for a target whose topic is still unexplained. Show then records the topic in
 * Prefs and places hand and card around the target. Build has to come first: it sets ui_ and the
 * references the other methods use.
 */
#include "ui/explainer.h"

#include <algorithm>

#include "core/trace.h"
#include "core/ui_factory.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/level_reward.h"
#include "game/node.h"
#include "game/skill_guide.h"
#include "platform/ads/ad_video_overlay.h"
#include "ui/gif_popup.h"
#include "ui/node_popup.h"
#include "ui/rate_popup.h"
#include "ui/revive_popup.h"
#include "ui/reward_button.h"
#include "ui/shop_popup.h"
#include "ui/shortcut_overlay.h"
#include "ui/ui_controller.h"
#include "ui/win_popup.h"

namespace pinwood {
namespace {

constexpr engine::Vec2 kHand{64, 64}, kCard{320, 84};
constexpr float kGap = 6;

template <class P>
bool Open(const engine::Ref<P>& popup) {
    // A popup not yet set counts as closed, and so does one hidden through its parent.
    return popup && popup->gameObject().activeInHierarchy();
}

}  // namespace

Explainer& Explainer::Build(engine::GameObject& parent, UIController& ui) {
    auto& root = engine::GameObject::Create("Explainer", &parent.transform());
    // Over the screens and popups, under the video.
    root.AddComponent<engine::Canvas>().sortOrder = platform::AdVideoOverlay::kSortOrder - 1;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {540, 960};
    scaler.matchWidthOrHeight = 0.5f;
    engine::RectTransform::Of(root);
    auto& explainer = root.AddComponent<Explainer>();
    explainer.ui_ = &ui;

    auto& line = UiFactory::Fill("ExplainLine", root);
    // Hand and card are children of this object, so switching it alone shows or hides both, and
    // showing() needs to ask only about it.
    line.SetActive(false);
    auto& hand = UiFactory::Rect("ExplainHand", line, {{0, 0}, {}, kHand});
    // Neither picture takes the pointer, so a tap on the hand or card reaches what lies beneath.
    UiFactory::AddImage(hand, "Skeletons/hand/hand").raycastTarget = false;
    auto& card = UiFactory::Rect("ExplainCard", line, {{0, 0}, {}, kCard});
    UiFactory::AddImage(card, "UI/panel_small").raycastTarget = false;
    // The text box is 284 by 64 inside the 320 by 84 card, which keeps wrapped words off the
    // card's edge.
    auto& words = UiFactory::Rect("ExplainText", card, {{0.5f, 0.5f}, {}, {kCard.x - 36, kCard.y - 20}});
    engine::Text& label = UiFactory::Label(words, "", 22);
    label.outlineWidth = 0;
    label.color = engine::Color::Hex(0x4a2a16);
    label.wrap = true;
    explainer.line_ = line;
    explainer.hand_ = hand;
    explainer.card_ = card;
    explainer.label_ = label;
    return explainer;
}

bool Explainer::showing() const {
    return line_ && line_->activeSelf();
}

// Nothing is stored here, since Show has already recorded the topic. With no line up the call does
// nothing and traces nothing.
void Explainer::Dismiss() {
    if (!showing()) return;
    line_->SetActive(false);
    Trace::Emit("explain", {{"step", "dismissed"}});
}

bool Explainer::Busy() const {
    GameController* game = GameController::Instance();
    // A missing UI or game counts as busy; Update relies on this when it uses both without testing
    // them again.
    if (!ui_ || !game || game->isHint || LevelReward::VideoShowing()) return true;
    if (ui_->fadeScreen && ui_->fadeScreen->gameObject().activeSelf()) return true;
    return Open(ui_->winPopup) || Open(ui_->ratePopup) || Open(ui_->revivePopup) || Open(ui_->nodePopup) ||
           Open(ui_->shopPopup) || Open(ui_->gifPopup) || (ui_->skillGuide && ui_->skillGuide->isOpen()) ||
           (ui_->shortcutOverlay && ui_->shortcutOverlay->open());
}

bool Explainer::Explained(const Topic& topic) {
    // Asked every frame: the store is read until the topic is explained, which it then stays.
    if (std::find(explained_.begin(), explained_.end(), topic.key) != explained_.end()) return true;
    if (engine::Prefs::GetInt(topic.key, 0) == 0) return false;
    // Only the view is kept, not a copy of the key. That holds because the topics' keys are string
    // literals; a key built at run time would have to outlive this object.
    explained_.push_back(topic.key);
    return true;
}

void Explainer::Update() {
    // A tap anywhere takes the line away and goes on to what it was on: the line never stands in the way.
    if (showing()) {
        if (engine::Input::GetMouseButtonDown()) Dismiss();
        // Returns even when the press has just dismissed the line, so the next topic comes up in a
        // later frame at the earliest.
        return;
    }
    if (Busy()) return;
    GameController* game = GameController::Instance();
    // The order sets the priority: a locked slot is explained before the look offer, which waits
    // until that line is gone.
    if (ui_->uiState == UIState::GamePlay && game->currentState == GameController::State::Playing) {
        Level* level = game->currentLevel.get();
        const engine::Camera* camera = engine::Camera::main();
        if (level && camera && !Explained(kLockedSlot)) {
            for (const auto& ref : level->Nodes)
                if (Node* n = ref.get(); n && n->isLockAds && n->gameObject().activeInHierarchy())
                    return Show(kLockedSlot, camera->WorldToScreenPoint(n->transform().position().xy()));
        }
        RewardButton* offer = ui_->rewardButton.get();
        if (offer && offer->gameObject().activeInHierarchy() && !Explained(kLookOffer))
            return Show(kLookOffer, engine::RectTransform::Of(offer->gameObject()).ScreenBounds().center());
    }
    if (ui_->uiState == UIState::SelectLevel && !Explained(kNextLevel)) {
        engine::Vec2 screen = engine::Camera::screenSize();
        for (engine::Image* image : engine::Scene::Current().FindObjectsOfType<engine::Image>()) {
            // The mark is found by its object's name, so renaming that object would silently end
            // this topic.
            if (image->gameObject().name != "CellQuestion") continue;
            engine::Vec2 at = engine::RectTransform::Of(image->gameObject()).ScreenBounds().center();
            // Only a mark in full view: the list may still be moving it in.
            if (at.x > 0 && at.x < screen.x && at.y > screen.y * 0.15f && at.y < screen.y * 0.85f)
                return Show(kNextLevel, at);
        }
    }
}

void Explainer::Show(const Topic& topic, engine::Vec2 screenPoint) {
    // Stored before the line appears, so the topic counts as explained even if the game is closed
    // while it is up.
    engine::Prefs::SetInt(topic.key, 1);
    Trace::Emit("explain", {{"key", topic.key}, {"text", topic.text}});
    label_->text = std::string(topic.text);
    // Screen pixels run down from the top; the canvas runs up from its lower left.
    engine::Vec2 canvas = engine::RectTransform::Of(gameObject()).size();
    engine::Vec2 screen = engine::Camera::screenSize();
    // On a 1080 by 1920 screen with a 540 by 960 canvas, a target at (540, 480) lands at (270,
    // 720). That is the upper half, so side is -1, the hand goes to y 682 and the card to y 608.
    engine::Vec2 at{screenPoint.x * canvas.x / screen.x, (screen.y - screenPoint.y) * canvas.y / screen.y};
    // Below a target in the upper half, the hand pointing up at it; above one in the lower half, down.
    float side = at.y > canvas.y / 2 ? -1.0f : 1.0f;
    engine::Vec2 hand{at.x, at.y + side * (kHand.y / 2 + kGap)};
    // The card stays 8 units inside the canvas while the hand keeps to the target: on a canvas 540
    // wide, a target at x 40 puts the card's centre at 168. The clamp needs a canvas at least 336
    // wide, or its bounds would cross.
    float cardX = std::clamp(at.x, kCard.x / 2 + 8, canvas.x - kCard.x / 2 - 8);
    engine::Vec2 card{cardX, hand.y + side * (kHand.y / 2 + kCard.y / 2)};
    engine::RectTransform::Of(*hand_).SetAnchoredPosition(hand);
    hand_->transform().SetLocalScale({1, side < 0 ? 1.0f : -1.0f, 1});
    engine::RectTransform::Of(*card_).SetAnchoredPosition(card);
    line_->SetActive(true);
}

}  // namespace pinwood

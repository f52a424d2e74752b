/*
 * Builds and runs the list of keyboard and gamepad controls, a card on a full-screen cover with
 * its own canvas. Build makes everything once and leaves the cover inactive; Toggle and Close then
 * switch just the cover, whose active flag is the record of whether the list is open. Opening it
 * during play stops game time, and closing or destroying the overlay puts the earlier time scale
 * back.
 */
#include "ui/shortcut_overlay.h"

#include <optional>
#include <utility>

#include "core/trace.h"
#include "core/ui_factory.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "platform/ads/ad_video_overlay.h"
#include "ui/ui_controller.h"

namespace pinwood {
namespace {

using engine::Vec2;

struct Row {
    const char* keys;
    const char* what;
};
// Display text only: nothing here binds a key, so a changed shortcut has to be edited in this
// table as well.
constexpr Row kRows[] = {
    {"Arrows", "move the ring"},
    {"Tab, Shift+Tab", "next, back"},
    {"Enter, Space", "tap what is ringed"},
    {"Escape", "back"},
    {"Z", "undo"},
    {"H", "hint"},
    {"K", "the skill"},
    {"N", "next level, once won"},
    {"R", "replay, once won"},
    {"M", "music on or off"},
    {"S", "sound on or off"},
    {"F11", "fullscreen"},
    {"F1, ?", "this list"},
};
constexpr const char* kGamepad =
    "Gamepad: the d-pad moves the ring, A taps, B backs out, X undo, Y hint, "
    "Start the settings, the shoulder buttons page";

constexpr Vec2 kCard{480, 740};
constexpr float kRowHeight = 34, kKeysWidth = 160, kColumnGap = 16;
const engine::Color kInk = engine::Color::Hex(0x4a2a16);

engine::Text& Line(engine::GameObject& parent, const char* name, UiFactory::Place place, std::string text,
                   int size, engine::Text::Alignment alignment) {
    auto& box = UiFactory::Rect(name, parent, place);
    engine::Text& label = UiFactory::Label(box, std::move(text), size);
    label.outlineWidth = 0;
    label.color = kInk;
    label.alignment = alignment;
    return label;
}

}  // namespace

ShortcutOverlay& ShortcutOverlay::Build(engine::GameObject& parent, UIController& ui) {
    auto& root = engine::GameObject::Create("ShortcutOverlay", &parent.transform());
    // Over the screens, the popups and the explainer's line; under a video and the focus ring.
    root.AddComponent<engine::Canvas>().sortOrder = platform::AdVideoOverlay::kSortOrder - 1;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {540, 960};
    scaler.matchWidthOrHeight = 0.5f;
    auto& overlay = root.AddComponent<ShortcutOverlay>();
    overlay.ui_ = &ui;

    // The cover takes every tap while open: one tap anywhere closes the list and reaches nothing under it.
    auto& cover = UiFactory::Fill("ButtonShortcutsClose", root);
    UiFactory::AddImage(cover, "UI/fade", engine::Color::Hex(0x1a120c, 0.86f));
    engine::Ref<ShortcutOverlay> self(overlay);
    cover.AddComponent<engine::Button>().onClick.AddListener([self] {
        if (self) self->Close();
    });
    auto& card = UiFactory::Rect("ShortcutCard", cover, {{0.5f, 0.5f}, {}, kCard});
    UiFactory::AddImage(card, "UI/panel").raycastTarget = false;
    // Heights run down from the card's centre: the title is at 312, the 13 rows start at 258, and
    // the closing line lands at -294, ending at -309. The card ends at -370, so one more 34-unit
    // row fits and two do not.
    float top = kCard.y / 2 - 58;
    auto& title = UiFactory::Rect("ShortcutTitle", card, {{0.5f, 0.5f}, {0, top}, {kCard.x - 60, 56}});
    UiFactory::Label(title, "KEYS", 40);
    float y = top - 54;
    // With 36-unit margins the keys column spans -204 to -44 and the text column -28 to 204. Keys
    // are right-aligned and texts left-aligned, so they meet across the 16-unit gap.
    float keysX = -kCard.x / 2 + 36 + kKeysWidth / 2;
    float whatWidth = kCard.x - 72 - kKeysWidth - kColumnGap;
    float whatX = -kCard.x / 2 + 36 + kKeysWidth + kColumnGap + whatWidth / 2;
    for (const Row& row : kRows) {
        Line(card, "ShortcutKeys", {{0.5f, 0.5f}, {keysX, y}, {kKeysWidth, kRowHeight}}, row.keys, 22,
             engine::Text::Alignment::MiddleRight)
            .color = engine::Color::Hex(0x8a3b2a);
        Line(card, "ShortcutWhat", {{0.5f, 0.5f}, {whatX, y}, {whatWidth, kRowHeight}}, row.what, 22,
             engine::Text::Alignment::MiddleLeft);
        y -= kRowHeight;
    }
    y -= 30;
    Line(card, "ShortcutGamepad", {{0.5f, 0.5f}, {0, y}, {kCard.x - 72, 72}}, kGamepad, 18,
         engine::Text::Alignment::MiddleCenter)
        .wrap = true;
    y -= 50;
    auto& playLine = Line(card, "ShortcutDuringPlay", {{0.5f, 0.5f}, {0, y}, {kCard.x - 72, 30}}, kDuringPlay,
                          22, engine::Text::Alignment::MiddleCenter)
                         .gameObject();
    y -= 30;
    Line(card, "ShortcutHowToClose", {{0.5f, 0.5f}, {0, y}, {kCard.x - 72, 30}}, kHowToClose, 20,
         engine::Text::Alignment::MiddleCenter);
    cover.SetActive(false);
    overlay.cover_ = cover;
    overlay.playLine_ = playLine;
    return overlay;
}

bool ShortcutOverlay::open() const {
    return cover_ && cover_->activeSelf();
}

void ShortcutOverlay::Toggle() {
    // Checked before the video test, so an open list can still be closed while a video is showing.
    if (open()) return Close();
    // Under a video the list would not be seen.
    if (platform::AdVideoOverlay::Showing()) return;
    GameController* game = GameController::Instance();
    // Both must agree: the gameplay screen is up and the board is in its Playing state. Elsewhere
    // the list opens without touching time.
    bool playing = ui_ && ui_->uiState == UIState::GamePlay && game &&
                   game->currentState == GameController::State::Playing;
    playLine_->SetActive(playing);
    // A board that went on moving under the cover would change unseen: during play it waits.
    if (playing) {
        // The current scale is kept instead of assuming 1, so a game running at 0.5 returns to
        // 0.5.
        heldTimeScale_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
    }
    cover_->SetActive(true);
    Trace::Emit("shortcuts", {{"open", true}});
}

void ShortcutOverlay::OnDestroy() {
    // Covers destruction while the list is open, which would otherwise leave time stopped.
    if (heldTimeScale_) engine::Time::SetTimeScale(*heldTimeScale_);
}

void ShortcutOverlay::Close() {
    if (!open()) return;
    cover_->SetActive(false);
    // The exchange empties the held value as it is restored, so a later close outside play, or
    // OnDestroy, cannot apply an old scale again.
    if (heldTimeScale_) engine::Time::SetTimeScale(*std::exchange(heldTimeScale_, std::nullopt));
    Trace::Emit("shortcuts", {{"open", false}});
}

}  // namespace pinwood

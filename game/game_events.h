#pragma once
// What the board and the game controller tell the screens. game/ publishes here and never calls a screen;
// ui/ subscribes and keeps its connections while it lives. A request that needs an answer (a second chance,
// a slot for a video, a look to put on the board) carries the callback the answer goes to. With nobody
// listening (a board without screens, in tests and tools) nothing is shown and no answer comes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/listener_list.h"
#include "engine/math/vec.h"
#include "game/level_data.h"

namespace pinwood {

/// What the player was just given, for the moment that marks it.
struct Reward {
    std::string kind;     ///< "look", "level", "slot", "revive"
    std::string name;     ///< shown as it stands: "NEW HAT", "LEVEL 12 UNLOCKED", "EXTRA SLOT"
    std::string picture;  ///< resource path of the look's picture or the benefit's icon
};

struct TestPlayEnd {
    bool won = false;
    std::optional<std::vector<TapData>> moves;
};

struct GameEvents {
    /// The one set of lists, for the whole program.
    static GameEvents& Instance();

    /// Level `n` is about to be built: the old board's offers go, the HUD names the new level.
    engine::ListenerList<int> levelLoading;
    /// The new level is on the board; `tutorial` when it is the first level, which starts without the hint
    /// button.
    engine::ListenerList<bool> levelBuilt;
    /// The new level's start is over (reported, hint timer set): the look offer is rolled again.
    engine::ListenerList<> levelStarted;
    /// No level could be put on the board: the player must be taken somewhere.
    engine::ListenerList<> noLevel;
    /// A gift level started.
    engine::ListenerList<> giftLevel;
    /// The board has no free slot left (true) or the warning no longer holds (false).
    engine::ListenerList<bool> stuckWarning;
    /// The stuck board's verdict: offer a second chance; `answer(true)` revives, `answer(false)` loses.
    engine::ListenerList<std::function<void(bool revive)>> reviveAsked;
    /// A slot locked behind a video was tapped; `answer(true)` once the slot is the player's.
    engine::ListenerList<std::function<void(bool opened)>> slotAsked;
    /// The hint button shows again (true) or goes while a hint plays (false).
    engine::ListenerList<bool> hintButton;
    /// The HUD goes while the skill is armed (false) and comes back after it (true).
    engine::ListenerList<bool> hud;
    /// The breaking skill was paid for: its guide opens on the board.
    engine::ListenerList<> skillArmed;
    /// A screw at `at` was tapped while armed: the guide strikes there and calls `blow` at the blow.
    engine::ListenerList<engine::Vec2, std::function<void()>> skillStrike;
    /// The win sequence is over: the win popup opens.
    engine::ListenerList<> winShown;
    /// A test play of a workshop board is over: won (with the moves that won it, none when a revive or the
    /// skill took a screw out, which taps cannot replay) or left (skipped); the editor takes it back.
    engine::ListenerList<const TestPlayEnd&> testPlayOver;
    /// A reward was given (a `reward` trace line says what): the screens mark the moment.
    engine::ListenerList<const Reward&> rewardGiven;
    /// Traces `reward` and tells the listeners.
    static void Give(const Reward& reward);
    /// A look was chosen: `dress` puts it on the board, if the game screen is the one showing.
    engine::ListenerList<std::function<void()>> lookChosen;
};

}  // namespace pinwood

#pragma once
// A level as plain data, in board units: what a level file says, before any scene object exists. The loader
// parses files into it; tests build small boards in code with it.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace pinwood {

struct SlotData {
    engine::Vec2 position;
    bool locked = false;  ///< an extra slot locked for the rewarded video
};

struct PlankData {
    std::vector<engine::Vec2> outline;  ///< convex, 3..8 points
    std::vector<engine::Vec2> holes;
    int layer = 0;  ///< 0..7
    engine::Color color = engine::Color::Hex(0xd09a5c);
    /// "Wood" (opens keys), "Player" (collects the item) or "Wall" (turns moving pieces back).
    std::string tag = "Wood";
};

struct ScrewData {
    int slot = 0;
};

struct KeyData {
    engine::Vec2 position;
    int screw = 0;
};

struct LockData {
    std::optional<engine::Vec2> position;  ///< defaults to the held screw's slot
};

/// A piece that walks back and forth along its path while the level is played.
struct MoverData {
    std::vector<engine::Vec2> outline;  ///< convex, 3..8 points, around the piece's own centre
    std::vector<engine::Vec2> path;     ///< way-points, at least two; the piece starts on the first
    float speed = 1;                    ///< board units per second
    float delayStart = 0.2f;            ///< real seconds before the first movement
    bool noRepeat = false, isFacing = false;
    engine::Color color = engine::Color::Hex(0x7a8794);
};

/// A piece that spins one turn every six seconds, for good or until its key is hidden.
struct SpinnerData {
    std::vector<engine::Vec2> outline;  ///< convex, 3..8 points, around the spin centre
    engine::Vec2 position;
    int key = -1;  ///< the key whose hiding stops the spin for good; -1: none
    engine::Color color = engine::Color::Hex(0x7a8794);
};

/// The tint of a rope or curve whose file names none, by its look: hemp for "rope", steel for "wire".
inline engine::Color LineColour(const std::string& look) {
    return engine::Color::Hex(look == "wire" ? 0xc8cdd2 : 0xf0cc8c);
}

/// A rope laid out from `from` to `to` in short steps once the level loads.
struct RopeData {
    engine::Vec2 from, to;
    float width = 0.14f;
    std::string look = "rope";  ///< the picture repeated along it: "rope" or "wire"
    engine::Color color = LineColour(look);
};

/// A drawn curve through its points, smoothed unless `smooth` is off.
struct CurveData {
    std::vector<engine::Vec2> points;  ///< at least two
    float width = 0.08f;
    bool smooth = true;
    std::string look = "wire";  ///< as a rope's
    engine::Color color = LineColour(look);
};

/// One tap of the solution: a screw or a slot, by index.
struct TapData {
    enum class Target { Screw, Slot };
    Target target = Target::Screw;
    int index = 0;
};

struct StepData {
    float timeDelay = 0, nextStep_timeDelay = 0, show_timeDelay = 0, hide_timeDelay = 0;
    bool isNextSep = false;
    std::vector<std::string> listShow, ListHide;
};

struct PoseData {
    float timeDelay = 0, timeWait = 0, show_timeDelay = 0, hide_timeDelay = 0;
    std::vector<std::string> listShow, ListHide;
    std::vector<StepData> steps;
};

struct CharacterData {
    std::string name, skeleton;
    engine::Vec2 position;
    float scale = 1;
    std::string animation = "idle";  ///< played looping from the start; empty: the setup pose
};

/// A named thing the poses show and hide: a sprite, the pointing hand, a banner line or a plain fill.
struct DecorData {
    std::string name, sprite;
    engine::Vec2 position;
    bool active = true;
    bool hand = false;  ///< the walkthrough's pointing hand, tapping where it stands
    std::string text;   ///< a banner line in the display font
    std::optional<engine::Color> fill;
    engine::Vec2 size{1, 1};  ///< the fill's, in board units
};

struct LevelData {
    int number = 0;
    float scale = 1;
    float holeRadius = 0.17f;
    std::vector<SlotData> slots;
    std::vector<PlankData> planks;
    std::vector<ScrewData> screws;
    std::vector<KeyData> keys;
    std::vector<LockData> locks;
    std::optional<engine::Vec2> item;
    std::vector<MoverData> movers;
    std::vector<SpinnerData> spinners;
    std::vector<RopeData> ropes;
    std::vector<CurveData> curves;
    std::vector<TapData> solution;
    PoseData poseBe, poseWin, poseLose;
    std::vector<CharacterData> characters;
    std::vector<DecorData> decor;
    engine::Vec2 winPos;
    std::string clip_win_normal;  ///< empty: "LV" + number
    /// What the level teaches or asks, in one line a player could repeat after solving it.
    std::string idea;
    /// The mechanics it uses ("keys and locks", "hidden slot", ...), for the level list of docs/levels.md.
    std::vector<std::string> mechanics;
    /// A teaching level: its walkthrough (the stored solution's markers) starts by itself, as on level 1.
    bool walkthrough = false;
    /// The file's text as it was read (empty for a board made in code): what another process is given to
    /// build the same board (a hint's search).
    std::string text;
};

}  // namespace pinwood

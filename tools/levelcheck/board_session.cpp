/*
 * Plays a level with the real game objects by queuing taps and advancing the runtime in small
 * frames, so that callers can try moves and go back. A move is a tap on a screw and a tap on a
 * slot; the second waits for the screw's travel and then for the planks to rest, so the next
 * question is asked of a quiet board. Save and Restore carry the pieces, their motion and the
 * movers' walks between positions of one level. Taps need the main camera and the level that the
 * constructor sets up.
 */
#include "tools/levelcheck/board_session.h"

#include <algorithm>
#include <cmath>

#include "engine/app/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/store/prefs.h"
#include "game/board_rest.h"
#include "game/board_snapshot.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/level_loader.h"
#include "game/move_object.h"
#include "game/node.h"
#include "game/screw.h"
#include "game/wood.h"

namespace pinwood {

BoardSession::BoardSession(const LevelData& data, uint32_t seed) {
    engine::Prefs::OpenInMemory();
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = seed});
    engine::Random::Seed(seed);
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>();
    auto& object = engine::GameObject::Create("GameController");
    controller_ = &object.AddComponent<GameController>();
    runtime_->Frame(engine::Runtime::kFrame);
    Level& built = LevelLoader::Build(data, controller_->gameObject().transform());
    controller_->currentLevelID = data.number;
    controller_->currentLevel = built;
    controller_->currentLevelObject = built.gameObject();
    // Won() takes any state but Playing for a win, so the board must be in Playing before a caller
    // sees it.
    controller_->SetState(GameController::State::Playing);
    Advance(kSettleStep);
}

BoardSession::~BoardSession() = default;

Level& BoardSession::level() const {
    return *controller_->currentLevel.get();
}

bool BoardSession::Won() const {
    return controller_->currentState != GameController::State::Playing;
}

bool BoardSession::Stuck() const {
    return !Won() && level().NodeCheck() == nullptr;
}

// Pairs each seated, unlocked screw with each free slot, so 3 such screws and 2 free slots give 6
// moves. Whether the screw really goes in is found out only by Play.
std::vector<Move> BoardSession::LegalMoves() const {
    std::vector<Move> moves;
    const Level& l = level();
    std::vector<int> free;
    for (size_t n = 0; n < l.Nodes.size(); ++n)
        if (const Node* node = l.Nodes[n].get(); node && node->HaveDown(Node::kBlockRadius))
            free.push_back(static_cast<int>(n));
    for (size_t s = 0; s < l.Screws.size(); ++s) {
        const Screw* screw = l.Screws[s].get();
        // isOff is true while a screw is down: Tap reads a screw that is still isOff after its tap
        // as not risen. A screw already raised is therefore left out.
        if (!screw || !screw->node || screw->isLocks || !screw->isOff) continue;
        for (int n : free)
            moves.push_back({static_cast<int>(s), n});
    }
    return moves;
}

// Returns an empty string on success. If the slot's tap fails, the screw's tap is not undone, so a
// caller that goes on trying moves should restore a saved state first.
std::string BoardSession::Play(const Move& move) {
    if (std::string e = Tap({TapData::Target::Screw, move.screw}); !e.empty()) return e;
    return Tap({TapData::Target::Slot, move.slot});
}

// The index must be in range for the level's Screws or Nodes; it is not checked here.
std::string BoardSession::Tap(const TapData& tap) {
    Level& l = level();
    if (tap.target == TapData::Target::Screw) {
        Screw* screw = l.Screws[tap.index].get();
        if (!screw || !screw->node) return "screw " + std::to_string(tap.index) + " is not on the board";
        if (screw->isLocks) return "screw " + std::to_string(tap.index) + " is tapped while still locked";
        TapAt(screw->transform().position().xy());
        if (screw->isOff) return "screw " + std::to_string(tap.index) + " did not rise";
        return {};
    }
    Node* node = l.Nodes[tap.index].get();
    // Taken before the tap, because the check after the travel needs to know which screw was meant
    // to arrive.
    Screw* up = l.GetScrewUp();
    if (!up) return "slot " + std::to_string(tap.index) + " tapped with no screw raised";
    TapAt(node->transform().position().xy());
    Advance(Screw::kTravelSeconds + kSettleStep);
    if (node->screw.get() != up)
        return "screw " + std::to_string(up->screwIndex) + " did not go into slot " +
               std::to_string(tap.index);
    Settle();
    return {};
}

// Unlike Tap, this runs a single frame and neither waits for the travel nor settles, so board time
// after it is the caller's to advance. For a slot, a screw still on its way already counts as
// success.
bool BoardSession::Press(const TapData& tap) {
    Level& l = level();
    if (tap.target == TapData::Target::Screw) {
        Screw* screw = l.Screws[tap.index].get();
        if (!screw || !screw->node || screw->isLocks) return false;
        TapAt(screw->transform().position().xy());
        return !screw->isOff;
    }
    Node* node = l.Nodes[tap.index].get();
    Screw* up = l.GetScrewUp();
    if (!node || !up) return false;
    TapAt(node->transform().position().xy());
    return up->travelling() || node->screw.get() == up;
}

// Three slots with the first two taken, two planks with the second gone, and one closed lock give
// "110|10|0". Which screw sits in which slot and how the planks hang are not in the key, so boards
// differing only in that count as the same.
std::string BoardSession::StateKey() const {
    const Level& l = level();
    std::string key;
    for (const auto& ref : l.Nodes)
        key += ref && ref->screw ? '1' : '0';
    key += '|';
    for (const auto& ref : l.Woods) {
        const Wood* w = ref.get();
        key += (!w || w->transform().position().y <= Level::kGoneBelowY) ? '0' : '1';
    }
    key += '|';
    for (const auto& ref : l.Screws)
        if (const Screw* s = ref.get(); s && s->lock) key += s->isLocks ? '0' : '1';
    return key;
}

int BoardSession::PlanksGone() const {
    int gone = 0;
    for (const auto& ref : level().Woods)
        if (const Wood* w = ref.get(); !w || w->transform().position().y <= Level::kGoneBelowY) ++gone;
    return gone;
}

bool BoardSession::Holds(int screw) const {
    const Screw* s = level().Screws[screw].get();
    return s && !s->hingeJoints.empty();
}

// A slot that does not exist gives false, not true.
bool BoardSession::PinsNothing(int slot) const {
    const Node* node = level().Nodes[slot].get();
    return node && level().GetHingeJoinInNode(*node).empty();
}

namespace {

BoardState::Motion MotionOf(const engine::Rigidbody2D* body) {
    return body ? BoardState::Motion{body->velocity(), body->angularVelocity()} : BoardState::Motion{};
}

void SetMotion(engine::Rigidbody2D* body, const BoardState::Motion& motion) {
    if (!body) return;
    body->SetVelocity(motion.velocity);
    body->SetAngularVelocity(motion.spin);
}

}  // namespace

// Every plank and mover gets an entry, even a missing one, because Restore matches entries to
// pieces by index.
BoardState BoardSession::Save() const {
    const Level& l = level();
    BoardState state{BoardSnapshot::Take(l), {}, {}};
    for (const auto& ref : l.Woods) {
        const Wood* w = ref.get();
        const engine::Rigidbody2D* body = w ? w->body.get() : nullptr;
        state.planks.push_back({MotionOf(body), body && body->simulated()});
    }
    for (const auto& ref : l.Movers) {
        const engine::GameObject* object = ref.get();
        if (!object) {
            state.movers.push_back({});
            continue;
        }
        BoardState::Mover mover;
        mover.position = object->transform().position();
        mover.rotation = object->transform().rotation();
        mover.motion = MotionOf(object->GetComponent<engine::Rigidbody2D>());
        // Position alone is not enough for a walking piece: without its index, direction and
        // target it would go on from the restored place along the wrong leg.
        if (const auto* walk = object->GetComponent<MoveObject>()) {
            mover.index = walk->index;
            mover.forward = walk->forward;
            mover.moving = walk->isMove;
            mover.target = walk->taget;
        }
        state.movers.push_back(mover);
    }
    return state;
}

void BoardSession::Restore(const BoardState& state) {
    Level& l = level();
    l.Restore(state.pieces);
    // The record puts every plank back simulated and at rest; the board went on moving a little where it
    // was saved.
    for (size_t i = 0; i < std::min(l.Woods.size(), state.planks.size()); ++i) {
        Wood* w = l.Woods[i].get();
        engine::Rigidbody2D* body = w ? w->body.get() : nullptr;
        // A plank with no body has nothing to set moving; its entry was saved only to hold its
        // place.
        if (!body) continue;
        SetMotion(body, state.planks[i].motion);
        body->SetSimulated(state.planks[i].simulated);
    }
    for (size_t i = 0; i < std::min(l.Movers.size(), state.movers.size()); ++i) {
        engine::GameObject* object = l.Movers[i].get();
        if (!object) continue;
        const BoardState::Mover& mover = state.movers[i];
        object->transform().SetPosition(mover.position);
        object->transform().SetRotation(mover.rotation);
        SetMotion(object->GetComponent<engine::Rigidbody2D>(), mover.motion);
        if (auto* walk = object->GetComponent<MoveObject>()) {
            walk->index = mover.index;
            walk->forward = mover.forward;
            walk->isMove = mover.moving;
            walk->taget = mover.target;
        }
    }
}

// Plays the moves on a board built afresh, with no restoring. Moves left over after a win are
// ignored, and the first one that fails ends the replay as Refused.
BoardSession::End BoardSession::Replayed(const LevelData& data, const std::vector<Move>& moves,
                                         uint32_t seed) {
    BoardSession board(data, seed);
    for (const Move& m : moves) {
        if (board.Won()) return End::Won;
        if (!board.Play(m).empty()) return End::Refused;
    }
    return board.Won() ? End::Won : board.Stuck() ? End::Stuck : End::Open;
}

void BoardSession::TapAt(engine::Vec2 world) {
    engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint(world);
    // Both events are queued before the one frame runs, so no board time passes between press and
    // release.
    engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
    engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
    Advance(engine::Runtime::kFrame);
}

void BoardSession::Advance(float seconds) {
    runtime_->Advance(seconds, kFrame);
    // Counts the board time run through here; the constructor's first runtime frame is not
    // included.
    seconds_ += seconds;
}

bool BoardSession::Resting() const {
    for (const auto& ref : level().Woods) {
        const Wood* w = ref.get();
        const engine::Rigidbody2D* body = w ? w->body.get() : nullptr;
        // Planks that have dropped off are skipped, since one still falling would keep the board
        // from ever counting as at rest.
        if (!body || w->transform().position().y <= Level::kGoneBelowY) continue;
        if (!BoardRest::Slow(*w)) return false;
    }
    return true;
}

bool BoardSession::WinPending() const {
    // The level decides a win kWinDelaySeconds after a seating that leaves no screw pinning a plank.
    for (const auto& ref : level().Screws)
        if (const Screw* s = ref.get(); s && !s->hingeJoints.empty()) return false;
    return true;
}

// Returns once the planks have rested long enough and any pending win has had its delay, or gives
// up at kSettleMax without telling the caller.
void BoardSession::Settle() {
    // A swinging plank is slow for a moment at each end of its swing, so rest must hold for a few frames.
    float least = WinPending() ? Level::kWinDelaySeconds : 0.0f;
    int restFrames = 0;
    for (float waited = 0; waited < kSettleMax; waited += kFrame) {
        // One quick frame starts the count again, so only consecutive slow frames add up to rest.
        restFrames = Resting() ? restFrames + 1 : 0;
        if (restFrames >= BoardRest::kRestFrames && waited >= least) return;
        Advance(kFrame);
    }
}

}  // namespace pinwood

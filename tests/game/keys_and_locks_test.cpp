// Keys, locks and the collectible item on small boards: real falls onto real triggers, the virtual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/trace.h"
#include "core/wiggle.h"
#include "engine/render/sprite_renderer.h"
#include "game/board_snapshot.h"
#include "game/hole.h"
#include "game/items.h"
#include "game/key.h"
#include "game/lock.h"
#include "tests/support/temp_dir.h"
#include "tests/support/videos.h"
#include "video_board_test.h"

using namespace pinwood;

namespace {

/// Plank 0 hangs from screws 0 and 1 (y = 1) over key 0 at (0, -1); moving screw 0 swings it down through
/// the key. Plank 1 hangs low from screws 2 and 3; screw 3 starts behind lock 0. Slots 4..6 are free.
LevelData KeyBoard(const std::string& swingingTag = "Wood") {
    // Slot order matters to the tests below: slots 0 to 3 are where the planks hang, and 4 to 6
    // form a row at y = 3.6, clear of both planks, to park a screw in.
    LevelData d;
    d.number = 5;
    d.slots = {{{-1.2f, 1}},    {{1.2f, 1}}, {{-1.2f, -3.2f}}, {{1.2f, -3.2f}},
               {{-1.2f, 3.6f}}, {{0, 3.6f}}, {{1.2f, 3.6f}}};
    d.planks = {testsupport::Plank({-1.2f, 1}, {1.2f, 1}, {{-1.2f, 1}, {1.2f, 1}}, 0),
                testsupport::Plank({-1.2f, -3.2f}, {1.2f, -3.2f}, {{-1.2f, -3.2f}, {1.2f, -3.2f}}, 1)};
    d.planks[0].tag = swingingTag;
    // Screw i starts in slot i, so Move(level, 0, 4) takes screw 0 out of slot 0. Changing this
    // order would change which plank each test sets loose.
    d.screws = {{0}, {1}, {2}, {3}};
    d.keys = {{{-0.4f, -0.8f}, 3}};
    d.locks = {{}};
    return d;
}

class KeysAndLocksTest : public testsupport::VideoBoardTest {
  protected:
    // The first tap must raise the screw and the second lands it in the slot, so the screw has to
    // be seated and unlocked when this is called.
    void Move(Level& level, int screw, int slot) {
        Tap(*level.Screws[screw]);
        Tap(*level.Nodes[slot]);
    }
    /// Runs frames until the key has been touched, for at most two seconds.
    bool UntilKeyHit(Level& level) {
        // The key is checked before each frame, so the loop ends on the very frame of the hit and
        // callers can look at the lock as its fade begins. When nothing touches the key, all 120
        // frames run and the result is false.
        for (int i = 0; i < 120 && level.Keys[0]->activeSelf(); ++i)
            Frames(1);
        return !level.Keys[0]->activeSelf();
    }
    static Lock& LockOf(Level& level) { return *level.Locks[0]->GetComponent<Lock>(); }
    static float LockAlpha(Level& level) {
        return level.Locks[0]->GetComponent<engine::SpriteRenderer>()->color.a;
    }
    /// Taps the screw and reports whether it rose; a risen screw is put back down.
    bool Rises(Screw& screw) {
        Tap(screw);
        // isOff is true while the screw sits in its slot and false once it is raised.
        bool rose = !screw.isOff;
        // The second tap leaves the board as it was found, so the check can be used in mid-test. A
        // screw that stayed down gets no second tap.
        if (rose) Tap(screw);
        return rose;
    }
};

TEST_F(KeysAndLocksTest, AFallingPlankOpensTheLockOnceAndTheScrewAnswersAfter) {
    Level& level = Load(KeyBoard());
    Screw& held = *level.Screws[3];
    ASSERT_TRUE(held.isLocks);
    EXPECT_FALSE(Rises(held)) << "a locked screw ignores taps";
    // Its lock shakes instead, and comes to rest.
    engine::Transform& lockAt = level.Locks[0]->transform();
    // The refused tap above started the shake. 0.05 s lands inside it, and a further kSeconds is
    // sure to pass its end, where the angle must be exactly zero again.
    Advance(0.05f);
    EXPECT_GT(std::abs(lockAt.localRotation()), 1.0f);
    Advance(Wiggle::kSeconds);
    EXPECT_EQ(lockAt.localRotation(), 0.0f);

    // With screw 0 gone, plank 0 still hangs from screw 1 at (1.2, 1) and turns about it, which
    // carries its free end down.
    Move(level, 0, 4);
    ASSERT_TRUE(UntilKeyHit(level)) << "the swinging plank passes through the key";
    // The screw is freed in the frame of the hit, while the lock is still visible; the fade is
    // only for show.
    EXPECT_FALSE(held.isLocks);
    EXPECT_TRUE(level.Locks[0]->activeSelf()) << "the lock fades out first";
    EXPECT_TRUE(LockOf(level).fading());
    // The plank's other pieces and its swing back through the key change nothing more.
    Advance(0.5f);
    EXPECT_FALSE(level.Keys[0]->activeSelf());
    EXPECT_LT(LockAlpha(level), 0.6f);
    // This makes 1.1 s since the hit, by which time the fade must have ended and switched the lock
    // off.
    Advance(0.6f);
    EXPECT_FALSE(level.Locks[0]->activeSelf());
    EXPECT_TRUE(Rises(held));
}

TEST_F(KeysAndLocksTest, OnlyPlanksTaggedWoodOpenAKey) {
    for (const std::string tag : {"Player", "Wall"}) {
        SCOPED_TRACE(tag);
        Level& level = Load(KeyBoard(tag));
        Move(level, 0, 4);
        // The plank makes the same swing as a Wood one, so the tag alone accounts for the
        // untouched key.
        EXPECT_FALSE(UntilKeyHit(level));
        EXPECT_TRUE(level.Screws[3]->isLocks);
        EXPECT_TRUE(level.Locks[0]->activeSelf());
        controller->DestroyLevel();
        Frames(1);
    }
}

// Undo puts the lock back whole and held, whether its fade had ended or was still running; a fade that was
// running is called off, so it cannot hide the lock afterwards.
TEST_F(KeysAndLocksTest, RestoringARecordMendsABrokenLockAlsoMidFade) {
    // 0.2 s falls within the fade and 1.5 s after its end.
    for (float after : {0.2f, 1.5f}) {
        SCOPED_TRACE(after);
        Level& level = Load(KeyBoard());
        // The record is taken before the move, with screw 0 seated and the lock whole.
        LogStep start = BoardSnapshot::Take(level);
        Move(level, 0, 4);
        ASSERT_TRUE(UntilKeyHit(level));
        Advance(after);
        BoardSnapshot::Restore(level, start, BoardSnapshot::Mode::Undo);
        EXPECT_FALSE(LockOf(level).fading());
        // Waiting longer than a whole fade would expose one that was still running. The key
        // staying active also shows that plank 0 is not swinging through it again.
        Advance(1.5f);
        EXPECT_TRUE(level.Keys[0]->activeSelf());
        EXPECT_TRUE(level.Locks[0]->activeSelf());
        EXPECT_EQ(LockAlpha(level), 1.0f);
        EXPECT_TRUE(level.Screws[3]->isLocks);
        EXPECT_FALSE(Rises(*level.Screws[3]));
        controller->DestroyLevel();
        Frames(1);
    }
}

TEST_F(KeysAndLocksTest, UndoAfterTheKeyWasHitLocksTheScrewAgain) {
    Level& level = Load(KeyBoard());
    Move(level, 0, 4);
    ASSERT_TRUE(UntilKeyHit(level));
    Advance(0.3f);
    // The count is read before RollBack because a drop in it is the sign that the undo has
    // happened, which may be some frames after the call.
    size_t records = level.logSteps().size();
    level.RollBack();
    for (int i = 0; i < 60 * testsupport::Videos::kWatchSeconds && level.logSteps().size() == records; ++i)
        Frames(1);
    ASSERT_LT(level.logSteps().size(), records);
    Advance(1.5f);
    EXPECT_TRUE(level.Locks[0]->activeSelf());
    EXPECT_EQ(LockAlpha(level), 1.0f);
    EXPECT_FALSE(Rises(*level.Screws[3]));
}

// The hint reset goes back to the start: a lock that was still whole keeps its screw held.
TEST_F(KeysAndLocksTest, TheHintResetKeepsAnIntactLockLocked) {
    Level& level = Load(KeyBoard());
    // Screw 2 holds only the low plank, so this move changes the board without touching the key.
    Move(level, 2, 4);
    Advance(0.5f);
    level.ReloadLevel();
    // The same Level reference is read after the reset, so ReloadLevel must restore this board in
    // place.
    EXPECT_TRUE(level.Locks[0]->activeSelf());
    EXPECT_TRUE(level.Screws[3]->isLocks);
    EXPECT_FALSE(Rises(*level.Screws[3]));
}

/// A holeless plank tagged "Player" falls onto the item at once.
LevelData ItemBoard() {
    LevelData d = testsupport::OnePlank();
    PlankData ball = testsupport::Plank({-0.2f, 0}, {0.2f, 0}, {});
    ball.tag = "Player";
    ball.layer = 1;
    // Pushed last, the ball gets plank index 1, which the trace test relies on.
    d.planks.push_back(ball);
    d.item = engine::Vec2(0, -1.5f);
    return d;
}

TEST_F(KeysAndLocksTest, TheItemIsCollectedOnlyWhilePlaying) {
    struct Case {
        GameController::State state;
        bool collected;
    };
    for (Case c : {Case{GameController::State::Playing, true}, Case{GameController::State::Waiting, false}}) {
        SCOPED_TRACE(GameController::StateName(c.state));
        Level& level = Load(ItemBoard());
        // The state is set before any frame runs, so the whole fall happens in it.
        controller->SetState(c.state);
        Items& item = *level.Item->GetComponent<Items>();
        ASSERT_TRUE(item.isActivated);
        Advance(1.5f);
        EXPECT_EQ(item.isActivated, !c.collected);
        EXPECT_TRUE(level.Item->activeSelf()) << "a collected item stays shown";
        controller->DestroyLevel();
        Frames(1);
    }
}

TEST_F(KeysAndLocksTest, TheItemWritesATraceLineNamingThePlankThatTookIt) {
    testsupport::TempDir dir;
    ASSERT_TRUE(Trace::Open(dir.File("trace.jsonl")));
    Load(ItemBoard());
    Advance(1.5f);
    // The trace is closed before it is read back, so that its lines are complete in the file.
    Trace::Close();
    std::ifstream in(dir.File("trace.jsonl"));
    std::vector<nlohmann::json> items;
    for (std::string line; std::getline(in, line);)
        if (auto e = nlohmann::json::parse(line); e["ev"] == "item") items.push_back(e);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["plank"], 1) << "the round Player piece, the board's second plank";
}

TEST_F(KeysAndLocksTest, TheItemBobsAroundWhereItWasPlaced) {
    LevelData d = testsupport::OnePlank();
    d.item = engine::Vec2(0, -2);
    Level& level = Load(d);
    // The item moves near y = -2, so the first sample replaces both starting values.
    float lowest = 0, highest = -10;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        float y = level.Item->transform().position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    // The item moves in steps of this length, so a turning point can miss the exact height by a
    // step or so; hence the tolerance of two.
    float step = Items::kSpeed * engine::Time::fixedDeltaTime;
    EXPECT_NEAR(highest, -2 + Items::kBob, 2 * step);
    EXPECT_NEAR(lowest, -2 - Items::kBob, 2 * step);
}

}  // namespace

TEST_F(KeysAndLocksTest, EveryPieceHoldsTheBoardItWasBuiltInto) {
    Level& level = Load(KeyBoard());
    std::vector<const BoardPiece*> pieces;
    for (const auto& p : level.Nodes)
        pieces.push_back(p.get());
    for (const auto& p : level.Screws)
        pieces.push_back(p.get());
    for (const auto& p : level.Holes)
        pieces.push_back(p.get());
    for (const auto& p : level.Woods)
        pieces.push_back(p.get());
    for (const auto& o : level.Keys)
        pieces.push_back(o->GetComponent<Key>());
    for (const auto& o : level.Locks)
        pieces.push_back(o->GetComponent<Lock>());
    // Seven slots, four screws, four holes (two per plank), two planks, a key and a lock make 19.
    // The count catches a list that came out short, which the loop would pass over.
    ASSERT_EQ(pieces.size(), 7u + 4u + 4u + 2u + 1u + 1u);
    for (const BoardPiece* piece : pieces) {
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->Board(), &level);
        EXPECT_EQ(piece->Board(), controller->currentLevel.get());
    }
}

TEST_F(KeysAndLocksTest, APieceWhoseBoardIsGoneIgnoresTaps) {
    Level& level = Load(KeyBoard());
    Screw& screw = *level.Screws[0];
    Node& slot = *level.Nodes[5];
    // Shows that this screw answers taps while its board lives, and leaves it seated, so its later
    // silence can only come from the missing board.
    ASSERT_TRUE(Rises(screw));
    engine::GameObject::Destroy(&level);
    Frames(1);
    EXPECT_EQ(screw.Board(), nullptr);
    // The handlers are called directly, so they themselves must cope with a null Board().
    screw.OnPointerDown();
    slot.OnPointerDown();
    Frames(10);
    EXPECT_TRUE(screw.isOff);
    EXPECT_EQ(slot.screw.get(), nullptr);
}

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/log/debug_log.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/board_invariants.h"
#include "game/board_snapshot.h"
#include "game/wood.h"
#include "tests/support/videos.h"
#include "video_board_test.h"

using namespace pinwood;

namespace {

/// Two planks on two screws each (slots 0-1 and 2-3) and three free slots up top, so two moves leave
/// both planks hanging and the level unwon.
LevelData TwoPlanks() {
    LevelData d;
    d.number = 3;
    d.slots = {{{-1.2f, 1}},    {{1.2f, 1}}, {{-1.2f, -1.5f}}, {{1.2f, -1.5f}},
               {{-1.2f, 3.6f}}, {{0, 3.6f}}, {{1.2f, 3.6f}}};
    d.planks = {testsupport::Plank({-1.2f, 1}, {1.2f, 1}, {{-1.2f, 1}, {1.2f, 1}}, 0),
                testsupport::Plank({-1.2f, -1.5f}, {1.2f, -1.5f}, {{-1.2f, -1.5f}, {1.2f, -1.5f}}, 1)};
    d.screws = {{0}, {1}, {2}, {3}};
    return d;
}

/// Plank 0 balances on one screw through its middle; plank 1 hangs from two. Moving screw 0 drops plank 0
/// and leaves the level unwon.
LevelData BalancedPlank() {
    LevelData d;
    d.number = 4;
    d.slots = {{{0, 1}}, {{-1.2f, -1.5f}}, {{1.2f, -1.5f}}, {{-0.6f, 3.6f}}, {{0.6f, 3.6f}}};
    d.planks = {testsupport::Plank({-1, 1}, {1, 1}, {{0, 1}}, 0),
                testsupport::Plank({-1.2f, -1.5f}, {1.2f, -1.5f}, {{-1.2f, -1.5f}, {1.2f, -1.5f}}, 1)};
    d.screws = {{0}, {1}, {2}};
    return d;
}

class MoveLogTest : public testsupport::VideoBoardTest {
  protected:
    /// Runs frames until `done` holds (true) or a whole video has had time to pay (false).
    template <class Done>
    bool Until(Done done) {
        for (int i = 0; i < 60 * testsupport::Videos::kWatchSeconds; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    /// A whole move: raise the screw, tap the slot, let the trip end and the board settle a little.
    void Move(Level& level, int screw, int slot) {
        Tap(*level.Screws[screw]);
        Tap(*level.Nodes[slot]);
        Advance(0.5f);
    }
    /// The undo button with the video watched to the end; stops in the frame the board went back.
    void Undo(Level& level) {
        size_t records = level.logSteps().size();
        level.RollBack();
        ASSERT_TRUE(Until([&] { return level.logSteps().size() != records; }));
    }
    static void ExpectSound(const Level& level) {
        std::vector<std::string> broken = BoardInvariants::Check(level);
        EXPECT_TRUE(broken.empty()) << testing::PrintToString(broken);
    }
    /// The board matches the snapshot `want`: every slot, screw and joint, the planks at their poses.
    static void ExpectBoard(const Level& level, const LogStep& want, float tolerance = 1e-4f) {
        LogStep now = BoardSnapshot::Take(level);
        ASSERT_EQ(now.Screws.size(), want.Screws.size());
        for (size_t i = 0; i < want.Nodes.size(); ++i) {
            EXPECT_EQ(now.Nodes[i].screwIndex, want.Nodes[i].screwIndex) << "slot " << i;
            EXPECT_EQ(now.Nodes[i].isLockAds, want.Nodes[i].isLockAds) << "slot " << i;
        }
        for (size_t i = 0; i < want.Screws.size(); ++i) {
            SCOPED_TRACE("screw " + std::to_string(i));
            EXPECT_EQ(now.Screws[i].nodeIndex, want.Screws[i].nodeIndex);
            EXPECT_EQ(now.Screws[i].isActive, want.Screws[i].isActive);
            EXPECT_EQ(now.Screws[i].hingeJoints, want.Screws[i].hingeJoints);
            EXPECT_LT(engine::Vec2::Distance(now.Screws[i].positon.xy(), want.Screws[i].positon.xy()),
                      tolerance);
            EXPECT_TRUE(level.Screws[i]->isOff);
        }
        for (size_t i = 0; i < want.Woods.size(); ++i) {
            SCOPED_TRACE("plank " + std::to_string(i));
            EXPECT_EQ(now.Woods[i].listIndexScrew, want.Woods[i].listIndexScrew);
            EXPECT_LT(engine::Vec2::Distance(now.Woods[i].positon.xy(), want.Woods[i].positon.xy()),
                      tolerance);
            float turn =
                std::remainder(now.Woods[i].rotation.Degrees() - want.Woods[i].rotation.Degrees(), 360.0f);
            EXPECT_LT(std::abs(turn), tolerance * 100);
        }
    }
};

}  // namespace

// Nothing to take back, or a level not in play: no video is asked and nothing changes.
TEST_F(MoveLogTest, UndoIsRefusedWithoutAVideo) {
    struct Case {
        const char* name;
        int moves;
        GameController::State state;
    };
    for (const Case& c : {Case{"no record", 0, GameController::State::Playing},
                          Case{"win sequence", 1, GameController::State::Waiting},
                          Case{"no level state", 1, GameController::State::None}}) {
        SCOPED_TRACE(c.name);
        Level& level = Load(TwoPlanks());
        if (c.moves) Move(level, 0, 4);
        size_t records = level.logSteps().size();
        controller->SetState(c.state);
        engine::MemoryLog log;
        level.RollBack();
        Frames(2);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Show Rewarded Ad"));
        EXPECT_FALSE(testsupport::Videos::Showing());
        EXPECT_EQ(level.logSteps().size(), records);
        EXPECT_EQ(level.Screws[0]->node->nodeIndex, c.moves ? 4 : 0);
        controller->DestroyLevel();
        Frames(1);
    }
}

TEST_F(MoveLogTest, TwoMovesThenTwoUndosReturnToTheStart) {
    Level& level = Load(TwoPlanks());
    LogStep start = BoardSnapshot::Take(level);
    Move(level, 0, 4);
    Move(level, 2, 6);
    ASSERT_EQ(level.logSteps().size(), 2u);
    LogStep afterFirst = level.logSteps()[1];

    Undo(level);
    ExpectBoard(level, afterFirst);
    EXPECT_EQ(level.logSteps().size(), 1u);
    ExpectSound(level);

    Undo(level);
    ExpectBoard(level, start);
    EXPECT_TRUE(level.logSteps().empty());
    ExpectSound(level);
    // The planks hang from the pins they started on and stay where they were.
    Advance(1);
    ExpectBoard(level, start, 0.02f);
    EXPECT_EQ(controller->currentState, GameController::State::Playing);
}

TEST_F(MoveLogTest, UndoAfterAFallPutsThePlankBackAtRestOnItsPin) {
    Level& level = Load(BalancedPlank());
    LogStep start = BoardSnapshot::Take(level);
    Move(level, 0, 3);
    Advance(2);
    Wood& fallen = *level.Woods[0];
    ASSERT_LT(fallen.transform().position().y, -5.0f);
    Undo(level);
    ExpectBoard(level, start);
    EXPECT_EQ(fallen.body->velocity().Length(), 0.0f);
    EXPECT_EQ(fallen.body->angularVelocity(), 0.0f);
    EXPECT_EQ(fallen.body->bodyType(), engine::RigidbodyType2D::Dynamic);
    ExpectSound(level);
    Advance(1);
    ExpectBoard(level, start, 0.02f);
}

TEST_F(MoveLogTest, APlankFarBelowTheViewStopsFallingAndUndoBringsItBack) {
    Level& level = Load(BalancedPlank());
    LogStep start = BoardSnapshot::Take(level);
    Move(level, 0, 3);
    Wood& fallen = *level.Woods[0];
    const engine::Camera& camera = *engine::Camera::main();
    float parkedAt = camera.transform().position().y - camera.orthographicSize - Wood::kParkedBelowView;
    ASSERT_TRUE(Until([&] { return !fallen.body->simulated(); }));
    float y = fallen.transform().position().y;
    EXPECT_LT(y, parkedAt);
    EXPECT_GT(y, parkedAt - 1) << "parked as it passed the depth";
    Advance(1);
    EXPECT_EQ(fallen.transform().position().y, y);
    EXPECT_TRUE(level.Woods[1]->body->simulated()) << "the pinned plank is untouched";
    Undo(level);
    EXPECT_TRUE(fallen.body->simulated());
    ExpectBoard(level, start);
    ExpectSound(level);
    Advance(1);
    ExpectBoard(level, start, 0.02f);
}

TEST_F(MoveLogTest, UndoSeatsEveryScrewEvenARaisedOrTravellingOne) {
    Level& level = Load(TwoPlanks());
    LogStep start = BoardSnapshot::Take(level);
    Move(level, 0, 4);
    Tap(*level.Screws[1]);  // raised
    ASSERT_FALSE(level.Screws[1]->isOff);
    Undo(level);
    ExpectBoard(level, start);
    EXPECT_EQ(level.Screws[1]->tgColider->offset().y, 0.0f);
    ExpectSound(level);

    // A reward arriving while a screw is on its way: the trip must not seat it after the board went back,
    // and the record of that move goes with the board it was taken of.
    Move(level, 0, 4);
    level.RollBack();
    ASSERT_TRUE(Until([] { return testsupport::Videos::Showing(); }));
    Advance(4.92f);  // the video pays 5 s after it came up; the taps and the 0.1 s trip straddle that
    Tap(*level.Screws[2]);
    Tap(*level.Nodes[5]);
    bool travelling = false;
    ASSERT_TRUE(Until([&] {
        if (level.logSteps().empty()) return true;
        travelling = level.Screws[2]->travelling();
        return false;
    }));
    EXPECT_TRUE(travelling);
    Advance(0.3f);
    ExpectBoard(level, start, 0.02f);
    EXPECT_TRUE(level.Screws[2]->tapCollider->enabled());
    EXPECT_FALSE(level.Nodes[5]->hasSew);
    ExpectSound(level);
}

TEST_F(MoveLogTest, UndoBringsBackTheScrewTheReviveTookOut) {
    Level& level = Load(TwoPlanks());
    LogStep start = BoardSnapshot::Take(level);
    level.OnRevivePopup();
    ASSERT_EQ(level.logSteps().size(), 1u);
    Advance(0.5f);
    Undo(level);
    ExpectBoard(level, start);
    for (auto& screw : level.Screws)
        EXPECT_TRUE(screw->gameObject().activeSelf());
    ExpectSound(level);
}

// A hint starts the attempt over from the first record, one record left: a lock shown again holds its
// screw again.
TEST_F(MoveLogTest, HintResetGoesBackToTheStartWithItsLocks) {
    LevelData d = TwoPlanks();
    d.keys = {{{2.6f, -3.5f}, 3}};
    d.locks = {{}};
    Level& level = Load(d);
    LogStep start = BoardSnapshot::Take(level);
    ASSERT_TRUE(level.Screws[3]->isLocks);
    Move(level, 0, 4);
    Move(level, 1, 5);
    level.Keys[0]->SetActive(false);  // the key was touched: it and its lock go
    level.Locks[0]->SetActive(false);
    Move(level, 2, 6);
    ASSERT_EQ(level.logSteps().size(), 3u);

    level.ReloadLevel();
    ExpectBoard(level, start);
    EXPECT_EQ(level.logSteps().size(), 1u);
    EXPECT_TRUE(level.Locks[0]->activeSelf());
    EXPECT_TRUE(level.Keys[0]->activeSelf());
    EXPECT_TRUE(level.Screws[3]->isLocks);
    ExpectSound(level);
}

TEST_F(MoveLogTest, UndoPutsLocksBackOpaqueAndHeld) {
    LevelData d = TwoPlanks();
    d.keys = {{{2.6f, -3.5f}, 3}};
    d.locks = {{}};
    Level& level = Load(d);
    Move(level, 0, 4);
    level.Keys[0]->SetActive(false);
    auto* lockSprite = level.Locks[0]->GetComponent<engine::SpriteRenderer>();
    lockSprite->color.a = 0.3f;  // fading out as it breaks
    level.Locks[0]->SetActive(false);
    level.Screws[3]->isLocks = false;
    Move(level, 1, 5);
    Undo(level);
    Undo(level);
    EXPECT_TRUE(level.Keys[0]->activeSelf());
    EXPECT_TRUE(level.Locks[0]->activeSelf());
    EXPECT_EQ(lockSprite->color.a, 1.0f);
    EXPECT_TRUE(level.Screws[3]->isLocks);
}

// A reward that comes after its board is gone, no longer in play, or already taken back changes nothing.
TEST_F(MoveLogTest, ALateUndoRewardIsDropped) {
    Level& level = Load(TwoPlanks());
    Move(level, 0, 4);
    Move(level, 2, 6);

    engine::MemoryLog log;
    auto dropped = [&] { return log.Contains(engine::LogLevel::Warning, "undo"); };
    level.RollBack();
    controller->SetState(GameController::State::Waiting);
    ASSERT_TRUE(Until(dropped));
    EXPECT_EQ(level.logSteps().size(), 2u);
    EXPECT_EQ(level.Nodes[6]->screw.get(), level.Screws[2].get());
    controller->SetState(GameController::State::Playing);

    // The record asked for is gone by the time the reward comes.
    log.entries.clear();
    level.RollBack();
    level.ReloadLevel();
    LogStep reset = BoardSnapshot::Take(level);
    ASSERT_TRUE(Until(dropped));
    ExpectBoard(level, reset, 0.05f);
    EXPECT_EQ(level.logSteps().size(), 1u);

    // Another board is up when the reward comes.
    log.entries.clear();
    level.RollBack();
    controller->DestroyLevel();
    Frames(1);
    Level& next = Load(TwoPlanks());
    Move(next, 0, 4);
    ASSERT_TRUE(Until(dropped));
    EXPECT_EQ(next.logSteps().size(), 1u);
    EXPECT_EQ(next.Nodes[4]->screw.get(), next.Screws[0].get());
}

// The watch that found the board stuck judged a board the undo replaced: no warning, no revive offer.
TEST_F(MoveLogTest, UndoCallsOffAPendingVerdict) {
    LevelData d = testsupport::OnePlank();
    d.slots = {{{-1.2f, 1}}, {{1.2f, 1}}, {{0, 1}}};  // the only empty slot lies under solid wood
    Level& level = Load(d);
    engine::MemoryLog log;
    level.SaveLogStep();
    Tap(*level.Screws[0]);
    Advance(2.2f);
    ASSERT_TRUE(log.Contains(engine::LogLevel::Info, "no free slot, warning"));
    Undo(level);  // the verdict waits under the video, then the undo calls it off
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "stuck, revive offered"));
    EXPECT_FALSE(level.isLoseChecking());
    Advance(2);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "stuck, revive offered"));
}

TEST_F(MoveLogTest, ReviveSeatsARaisedScrewBeforeTakingOneOut) {
    Level& level = Load(TwoPlanks());
    Tap(*level.Screws[0]);
    level.OnRevivePopup();
    for (auto& screw : level.Screws)
        EXPECT_TRUE(screw->isOff);
    EXPECT_FALSE(level.GetScrewUp());
    ExpectSound(level);
}

TEST_F(MoveLogTest, ReviveOfTheLastPinningScrewWinsAtOnce) {
    Level& level = Load(BalancedPlank());
    level.Screws[1]->AddNode(nullptr);  // plank 1 already let go
    level.Screws[2]->AddNode(nullptr);
    level.OnRevivePopup();
    EXPECT_FALSE(level.Screws[0]->gameObject().activeSelf());
    Advance(0.35f);
    EXPECT_EQ(controller->currentState, GameController::State::Waiting);
}

TEST_F(MoveLogTest, ReviveWithNothingPinnedRemovesNothingAndJudgesTheBoard) {
    Level& level = Load(BalancedPlank());
    for (auto& screw : level.Screws) {  // seated, pinning nothing
        for (auto& joint : screw->hingeJoints)
            joint->SetEnabled(false);
        screw->hingeJoints.clear();
    }
    level.OnRevivePopup();
    EXPECT_TRUE(level.logSteps().empty());
    for (auto& screw : level.Screws)
        EXPECT_TRUE(screw->gameObject().activeSelf());
    Advance(0.35f);
    EXPECT_EQ(controller->currentState, GameController::State::Waiting);
}

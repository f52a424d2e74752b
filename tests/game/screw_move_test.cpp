/*
 * Plays small boards through taps and simulated time, and checks what a screw's move does to
 * slots, joints, undo records and the outcome of the level. The usual path is to load a level, tap
 * a screw to raise it, tap a slot to send it there, and advance past the 0.1 s trip before reading
 * the result, since the screw still pins its old planks until it is seated. Some tests skip the
 * taps and call the seat, win or revive step directly, and the last one drops a bare plank with no
 * level at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board_fixture.h"
#include "engine/app/random.h"
#include "engine/log/debug_log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/time/time.h"
#include "game/board_invariants.h"
#include "game/plank_renderer.h"

using namespace pinwood;
using testsupport::BoardTest;

namespace {
// Counts joints, not screws: a screw through two planks adds 2, and one seated over no hole adds
// 0.
int Pinned(const Level& level) {
    int n = 0;
    for (auto& s : level.Screws)
        n += static_cast<int>(s->hingeJoints.size());
    return n;
}
}  // namespace

TEST_F(BoardTest, RaiseAndLowerInPlaceLeavesNoRecord) {
    Level& level = Load(testsupport::OnePlank());
    Screw& a = *level.Screws[0];
    Tap(a);
    EXPECT_FALSE(a.isOff);
    EXPECT_EQ(a.animationName(), "on");
    Advance(0.3f);  // the skeleton's "on" has completed
    EXPECT_EQ(a.animationName(), "idle-on");
    Tap(a);
    EXPECT_TRUE(a.isOff);
    EXPECT_EQ(a.animationName(), "off");
    Advance(0.3f);
    EXPECT_EQ(a.animationName(), "idle-off");
    // A record belongs to a move to another slot, so raising and lowering in place must not give
    // the player an undo that changes nothing.
    EXPECT_TRUE(level.logSteps().empty());
    EXPECT_EQ(a.hingeJoints.size(), 1u);
    EXPECT_TRUE(BoardInvariants::Check(level).empty());
}

TEST_F(BoardTest, TappingAnotherScrewPulsesTheRaisedOne) {
    Level& level = Load(testsupport::OnePlank());
    Screw& a = *level.Screws[0];
    Screw& b = *level.Screws[1];
    Tap(a);
    Tap(b);
    // Starts at the resting scale, so without a pulse it would stay at 1 and fail. The scale is
    // sampled every frame because the pulse is over by the end of these 15 frames.
    float peak = 1;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        peak = std::max(peak, a.transform().localScale().x);
    }
    EXPECT_NEAR(peak, 1.15f, 0.02f);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 1.0f);
    EXPECT_FALSE(a.isOff);
    // The second tap does not pass the raise on: the first screw stays up and this one stays
    // seated.
    EXPECT_TRUE(b.isOff);
}

TEST_F(BoardTest, FreeSlotTapWithNothingRaisedDoesNothing) {
    Level& level = Load(testsupport::OnePlank());
    Node& free = *level.Nodes[2];
    Tap(free);
    Advance(0.5f);
    EXPECT_TRUE(level.logSteps().empty());
    EXPECT_FALSE(free.hasSew);
    // The silent effect separates this case from a blocked slot, which does play it when a screw
    // is raised.
    EXPECT_FALSE(free.particle->isPlaying());
    EXPECT_EQ(Pinned(level), 2);
}

TEST_F(BoardTest, MoveRecordsOnceAndRepinsAtTheNewSlot) {
    Level& level = Load(testsupport::OnePlank());
    Screw& a = *level.Screws[0];
    Tap(a);
    Tap(*level.Nodes[2]);
    // The record exists as soon as the slot is tapped, before the trip ends, so it holds the board
    // as it was with the screw in its old slot.
    EXPECT_EQ(level.logSteps().size(), 1u);
    // Travelling: still pinning, the plank stays where it hangs.
    engine::Vec3 plankAt = level.Woods[0]->transform().position();
    EXPECT_EQ(a.hingeJoints.size(), 1u);
    // Just longer than the 0.1 s trip: the screw has been seated, but the plank has had almost no
    // time to swing from its remaining pin.
    Advance(0.12f);
    EXPECT_LT(std::abs(level.Woods[0]->transform().position().x - plankAt.x), 0.05f);
    EXPECT_TRUE(a.isOff);
    EXPECT_FLOAT_EQ(a.transform().position().z, -2.0f);
    EXPECT_NEAR(
        engine::Vec2::Distance(a.transform().position().xy(), level.Nodes[2]->transform().position().xy()), 0,
        1e-4f);
    EXPECT_FALSE(level.Nodes[0]->hasSew);
    EXPECT_TRUE(level.Nodes[2]->hasSew);
    // No plank hole lies behind this slot, so the seated screw drops its old joint and gains none.
    EXPECT_TRUE(a.hingeJoints.empty());
    EXPECT_TRUE(BoardInvariants::Check(level).empty());
    // The slot that just took a screw ignores taps like any occupied slot.
    Tap(*level.Screws[1]);
    Tap(*level.Nodes[2]);
    EXPECT_EQ(level.logSteps().size(), 1u);
}

// A quick second tap while the raised screw is still on its way (0.1 s) must not send it a second time:
// one seat, one undo record, and the slot it went to holds it.
TEST_F(BoardTest, SlotTapsDuringTheTripAreIgnored) {
    // Slot 2 repeats the tap on the slot already chosen; slot 3 is another free one, which could
    // otherwise divert the screw or take a second record.
    for (int second : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "second tap on slot " << second);
        Level& level = Load(testsupport::OnePlank());
        Screw& a = *level.Screws[0];
        Tap(a);
        Tap(*level.Nodes[2]);
        Tap(*level.Nodes[second]);
        Advance(0.3f);
        EXPECT_EQ(level.logSteps().size(), 1u);
        EXPECT_EQ(a.node.get(), level.Nodes[2].get());
        EXPECT_EQ(level.Nodes[2]->screw.get(), &a);
        EXPECT_TRUE(level.Nodes[2]->hasSew);
        EXPECT_FALSE(level.Nodes[3]->hasSew);
        EXPECT_TRUE(BoardInvariants::Check(level).empty());
        controller->DestroyLevel();
        Frames(1);
    }
}

// The trip leaves a trail behind the screw, and nothing of it outlives the trip, however it ends.
TEST_F(BoardTest, TheTripLeavesATrailThatIsGoneOnceTheScrewSitsAgain) {
    for (bool undone : {false, true}) {
        SCOPED_TRACE(undone ? "put back mid-trip" : "seated");
        Level& level = Load(testsupport::OnePlank());
        Screw& a = *level.Screws[0];
        // Read before the screw is raised, because putting it back needs the position it had while
        // seated in slot 0.
        engine::Vec3 start = a.transform().position();
        Tap(a);
        EXPECT_EQ(a.particle_Trail->particleCount(), 0) << "raising alone leaves no trail";
        Tap(*level.Nodes[2]);
        Frames(2);
        ASSERT_TRUE(a.travelling());
        int early = a.particle_Trail->particleCount();
        EXPECT_GT(early, 0);
        // The two ways a trip can end: put back into its old slot by hand, or left to run its full
        // time and seat itself.
        if (undone)
            a.PutBack(level.Nodes[0].get(), start);
        else
            Advance(Screw::kTravelSeconds);
        EXPECT_FALSE(a.travelling());
        EXPECT_EQ(a.particle_Trail->particleCount(), 0);
        // A second look after a pause catches particles that are emitted late, once the trip is
        // over.
        Advance(0.3f);
        EXPECT_EQ(a.particle_Trail->particleCount(), 0);
        controller->DestroyLevel();
        Frames(1);
    }
}

TEST_F(BoardTest, SeatingAScrewInTheSlotItHoldsKeepsTheSlotTaken) {
    Level& level = Load(testsupport::OnePlank());
    Screw& a = *level.Screws[0];
    Node& own = *level.Nodes[0];
    // The slot being left and the slot being filled are the same here. Clearing the old slot after
    // filling the new one would leave it marked empty with the screw still in it.
    a.Seat(own);
    EXPECT_EQ(own.screw.get(), &a);
    EXPECT_TRUE(own.hasSew);
    EXPECT_EQ(a.hingeJoints.size(), 1u);
    EXPECT_TRUE(BoardInvariants::Check(level).empty());
}

TEST_F(BoardTest, BlockedSlotPlaysItsEffectAndStartsTheWatch) {
    LevelData d = testsupport::OnePlank();
    d.slots.push_back({{0, 1}});  // under solid wood, between the two holes
    Level& level = Load(d);
    // A screw has to be up first, since a slot tap with nothing raised is ignored and would not
    // reach the blocked case.
    Tap(*level.Screws[0]);
    Advance(2.5f);  // the watch started by the screw tap ends: slots 2 and 3 are free
    ASSERT_FALSE(level.isLoseChecking());
    Node& covered = *level.Nodes[4];
    Tap(covered);
    EXPECT_TRUE(covered.particle->isPlaying());
    EXPECT_FALSE(level.isLoseChecking());  // free slots exist: the watch ends at its first check
    EXPECT_TRUE(level.logSteps().empty());
    EXPECT_FALSE(covered.hasSew);
    // The refused tap leaves the screw up, so another slot can be tapped straight away.
    EXPECT_FALSE(level.Screws[0]->isOff);
}

TEST_F(BoardTest, OneScrewPinsTwoPlanksUnderOneSlot) {
    LevelData d;
    d.slots = {{{-1.2f, 1}}, {{1.2f, 1}}, {{1.2f, -1}}, {{0, 3.6f}}, {{-1.2f, -1}}};
    d.planks = {testsupport::Plank({-1.2f, 1}, {1.2f, 1}, {{-1.2f, 1}, {1.2f, 1}}, 0),
                testsupport::Plank({-1.2f, -1}, {1.2f, -1}, {{-1.2f, -1}, {1.2f, -1}}, 1)};
    // A vertical plank shares the right holes' column: its holes lie under slots 1 and 2.
    d.planks.push_back(
        {{{0.95f, -1.3f}, {1.45f, -1.3f}, {1.45f, 1.3f}, {0.95f, 1.3f}}, {{1.2f, 1}, {1.2f, -1}}, 2});
    // These are slot indices. Slot 3 at (0, 3.6) stays free, so the fourth screw goes to slot 4 at
    // (-1.2, -1).
    d.screws = {{0}, {1}, {2}, {4}};
    Level& level = Load(d);
    // The screw at (1.2, 1) passes through planks 0 and 2, and the one at (1.2, -1) through planks
    // 1 and 2, so each needs one joint per plank.
    EXPECT_EQ(level.Screws[1]->hingeJoints.size(), 2u);
    EXPECT_EQ(level.Screws[2]->hingeJoints.size(), 2u);
    EXPECT_TRUE(BoardInvariants::Check(level).empty());
}

TEST_F(BoardTest, WinWhenNoScrewPins) {
    Level& level = Load(testsupport::OnePlank());
    Tap(*level.Screws[0]);
    Tap(*level.Nodes[2]);
    Advance(1.0f);
    Tap(*level.Screws[1]);
    Tap(*level.Nodes[3]);
    // Ends just after the last screw is seated. The win is not declared in that instant: the state
    // is still Playing here and turns to Waiting within the next 0.3 s.
    Advance(0.12f);
    EXPECT_EQ(controller->currentState, GameController::State::Playing);
    Advance(0.3f);
    EXPECT_EQ(controller->currentState, GameController::State::Waiting);
    EXPECT_EQ(GameController::listLevelPass, std::vector<int32_t>{1});
}

TEST_F(BoardTest, WinSequenceFadesTheBoardOutFromOnePointOneSecondsAfterTheLastSeat) {
    Level& level = Load(testsupport::OnePlank());
    Tap(*level.Screws[0]);
    Tap(*level.Nodes[2]);
    Advance(1.0f);
    Tap(*level.Screws[1]);
    Tap(*level.Nodes[3]);
    Advance(0.1f);  // seated
    auto& plank = *level.Woods[0]->gameObject().GetComponent<PlankRenderer>();
    auto& slotLook = *level.Nodes[0]->gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    auto& screwLook = *level.Screws[0]->skeleton;
    // Time since the last seat is now about 1.05 s, just before the fade at 1.1 s. The next steps
    // bring it to 1.25 s, partly faded, and 1.45 s, when the objects are switched off.
    Advance(1.05f);
    EXPECT_FLOAT_EQ(plank.color.a, 1);
    Advance(0.2f);  // mid-fade
    // Planks, slots and screws each keep their opacity in a different component, so one sample of
    // each shows that the whole board fades together.
    for (float alpha : {plank.color.a, slotLook.color.a, screwLook.alpha()}) {
        EXPECT_GT(alpha, 0);
        EXPECT_LT(alpha, 1);
    }
    Advance(0.2f);
    EXPECT_FALSE(level.Woods[0]->gameObject().activeSelf());
    EXPECT_FALSE(level.Nodes[0]->gameObject().activeSelf());
    EXPECT_FALSE(level.Screws[0]->gameObject().activeSelf());
}

TEST_F(BoardTest, WinWhenEveryPlankIsBelowTheBoard) {
    Level& level = Load(testsupport::OnePlank());
    // Both pins are still in place, so the win that follows can come only from the plank's height
    // and not from the joint count.
    ASSERT_EQ(Pinned(level), 2);
    level.Woods[0]->transform().SetPosition(engine::Vec3(0, -11, 0));
    // Called by hand because no screw is seated in this test to bring the check about.
    level.CheckWin();
    Advance(0.32f);
    EXPECT_EQ(controller->currentState, GameController::State::Waiting);
}

TEST_F(BoardTest, StuckBoardWarnsAtTwoAndOffersTheReviveAtThreeAndAHalf) {
    // One plank hides the only empty slot under solid wood.
    LevelData d = testsupport::OnePlank();
    // Replaces the free slots with a single one at (0, 1), midway between the holes at x = -1.2
    // and 1.2, where the plank is solid.
    d.slots = {{{-1.2f, 1}}, {{1.2f, 1}}, {{0, 1}}};
    Level& level = Load(d);
    engine::MemoryLog log;
    Tap(*level.Screws[0]);
    // The watch starts with the screw tap, so both delays are measured from here.
    double started = engine::Time::time();
    double warned = -1, offered = -1;
    // The frame limit keeps a missing offer from looping forever; the time then stays at -1 and
    // fails the check below.
    for (int i = 0; i < 300 && offered < 0; ++i) {
        Frames(1);
        if (warned < 0 && log.Contains(engine::LogLevel::Info, "no free slot, warning"))
            warned = engine::Time::time();
        if (log.Contains(engine::LogLevel::Info, "stuck, revive offered")) offered = engine::Time::time();
    }
    EXPECT_NEAR(warned - started, 2.0, 0.04);
    EXPECT_NEAR(offered - started, 3.5, 0.04);
    EXPECT_FALSE(level.isLoseChecking());
}

TEST_F(BoardTest, ReviveRemovesOneOfThreeScrewsEvenly) {
    LevelData d;
    d.number = 2;
    d.slots = {{{-1.5f, 1}}, {{0, 1}}, {{1.5f, 1}}};
    d.planks = {testsupport::Plank({-1.5f, 1}, {1.5f, 1}, {{-1.5f, 1}, {0, 1}, {1.5f, 1}})};
    d.screws = {{0}, {1}, {2}};
    int removed[3] = {0, 0, 0};
    constexpr int kTrials = 150;
    for (int t = 0; t < kTrials; ++t) {
        Level& level = Load(d);
        // Seeded after loading, so the revive's draw depends on the seed alone. The seeds 1000 to
        // 1149 are fixed, which makes the counts the same on every run.
        engine::Random::Seed(1000 + t);
        level.OnRevivePopup();
        EXPECT_EQ(level.logSteps().size(), 1u);
        int gone = 0;
        for (int i = 0; i < 3; ++i) {
            // A removed screw is switched off but stays in the list, so indices hold. Screw i
            // started in slot i, which lets the same index check that its slot was freed.
            if (!level.Screws[i]->gameObject().activeSelf()) {
                ++removed[i];
                ++gone;
                EXPECT_TRUE(level.Screws[i]->hingeJoints.empty());
                EXPECT_FALSE(level.Nodes[i]->hasSew);
            }
        }
        EXPECT_EQ(gone, 1);
        controller->DestroyLevel();
        Frames(1);
    }
    for (int n : removed) {
        // An even split of 150 trials is 50 each; counts from 31 to 69 pass.
        EXPECT_GT(n, kTrials / 3 - 20);
        EXPECT_LT(n, kTrials / 3 + 20);
    }
}

// The impact sound reads the plank's speed after the step that found the contact, once the hit was
// resolved: a plank stopped dead by the floor is silent, one that pushes a loose piece on with it is heard.
TEST_F(BoardTest, PlankImpactIsHeardByItsSpeedAfterTheHit) {
    struct Case {
        const char* name;
        bool floorMoves;
        bool heard;
    };
    for (const Case& c :
         {Case{"flat on a fixed floor", false, false}, Case{"on a loose floating board", true, true}}) {
        SCOPED_TRACE(c.name);
        auto& floor = engine::GameObject::Create("Floor");
        floor.transform().SetPosition(engine::Vec3(0, -2, 0));
        floor.AddComponent<engine::BoxCollider2D>().SetSize({4, 0.5f});
        // Without a body the floor is fixed. With one and no gravity it floats in place until the
        // plank hits it, then moves along.
        if (c.floorMoves) floor.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
        auto& plank = engine::GameObject::Create("Plank");
        plank.transform().SetPosition(engine::Vec3(0, 0, 0));
        plank.AddComponent<engine::BoxCollider2D>().SetSize({2, 0.5f});
        Wood& wood = plank.AddComponent<Wood>();
        // No loader runs here, so the plank's body has to be linked by hand.
        wood.body = plank.AddComponent<engine::Rigidbody2D>();
        // The centres start 2 apart and the half heights take 0.5, leaving 1.5 to fall. That takes
        // about 0.55 s, so the hit is well over when the second ends.
        Advance(1.0f);  // a fall of 1.5 units: about 5.4 units per second at the hit
        // Expects exactly one impact on the floating board, so contact that lasts over several
        // steps must not be counted again.
        EXPECT_EQ(wood.impacts, c.heard ? 1 : 0);
        engine::GameObject::Destroy(&floor);
        engine::GameObject::Destroy(&plank);
        Frames(1);
    }
}

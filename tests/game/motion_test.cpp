// Moving and spinning obstacles from level data: kinematic bodies driven by their velocity, on the virtual
// clock, touching real planks.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board_fixture.h"
#include "game/move_around.h"
#include "game/move_object.h"

using namespace pinwood;

namespace {

// The walker's path: three way-points on one level, 1.5 apart. At the speed of 3 set in Mover,
// each leg takes half a second, and the times in the walking tests follow from that.
constexpr engine::Vec2 P1{-1.5f, -2}, P2{0, -2}, P3{1.5f, -2};

MoverData Mover(bool noRepeat = false) {
    MoverData m;
    m.outline = {{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}, {-0.2f, 0.2f}};
    m.path = {P1, P2, P3};
    m.speed = 3;
    // No start delay, so the walk begins at once unless a test sets its own.
    m.delayStart = 0;
    m.noRepeat = noRepeat;
    return m;
}

// The helpers read the level's first mover, so a test must load a level with a mover before
// calling them, and Walker needs that mover to be a walking one.
class MotionTest : public testsupport::BoardTest {
  protected:
    MoveObject& Walker(Level& level) { return *level.Movers[0]->GetComponent<MoveObject>(); }
    engine::Vec2 At(Level& level) { return level.Movers[0]->transform().position().xy(); }
    /// The way-points aimed at, in order, over `seconds`, as indices into the path.
    std::vector<int> Aims(Level& level, float seconds) {
        // The target is sampled before each frame and noted only when it differs from the last one
        // noted. A way-point can thus appear again later, but not twice in a row.
        std::vector<int> aims;
        const MoveObject& walk = Walker(level);
        for (float t = 0; t < seconds; t += engine::Runtime::kFrame) {
            for (int i = 0; i < 3; ++i) {
                bool same = (walk.taget - walk.Tagets[i]).Length() < 1e-4f;
                if (same && (aims.empty() || aims.back() != i)) aims.push_back(i);
            }
            Frames(1);
        }
        return aims;
    }
};

TEST_F(MotionTest, TheWalkGoesBackAndForthOrStopsAtTheFarEnd) {
    struct Case {
        bool noRepeat;
        std::vector<int> aims;
    };
    // In 2.7 seconds the repeating walk finishes five legs of 0.5 and is on its sixth, hence six
    // aims. The other walk has already turned its target back to way-point 1 when it stops at P3,
    // hence the final 1.
    for (const Case& c : {Case{false, {1, 2, 1, 0, 1, 2}}, Case{true, {1, 2, 1}}}) {
        SCOPED_TRACE(c.noRepeat);
        LevelData d = testsupport::OnePlank();
        d.movers = {Mover(c.noRepeat)};
        Level& level = Load(d);
        EXPECT_EQ(Aims(level, 2.7f), c.aims);
        if (c.noRepeat) {
            EXPECT_FALSE(Walker(level).isMove);
            EXPECT_LT((At(level) - P3).Length(), 1e-3f) << "it stays on the last way-point";
        }
        controller->DestroyLevel();
        Frames(1);
    }
}

TEST_F(MotionTest, TheWalkPausesOutOfPlayAndWaitsForItsStartDelay) {
    LevelData d = testsupport::OnePlank();
    d.movers = {Mover()};
    d.movers[0].delayStart = 0.5f;
    Level& level = Load(d);
    Advance(0.4f);
    EXPECT_LT((At(level) - P1).Length(), 1e-4f) << "still waiting to start";
    Advance(0.3f);
    // By now 0.7 seconds have passed, of which 0.2 came after the delay: about 0.6 units of
    // travel, well over the 0.1 asked for.
    engine::Vec2 moved = At(level);
    EXPECT_GT(moved.x, P1.x + 0.1f);
    controller->SetState(GameController::State::Waiting);
    Advance(0.5f);
    // At 60 frames a second one step is 3 / 60 = 0.05 units, so the limit allows one step but not
    // two.
    EXPECT_LT((At(level) - moved).Length(), 0.07f) << "at most the step in flight";
}

TEST_F(MotionTest, AFacingWalkerIsMirroredWhileItTravelsRight) {
    LevelData d = testsupport::OnePlank();
    d.movers = {Mover()};
    d.movers[0].isFacing = true;
    Level& level = Load(d);
    // After 0.3 seconds the walker is still on its first leg, heading right to P2.
    Advance(0.3f);
    EXPECT_EQ(level.Movers[0]->transform().localScale().x, -1);
    Advance(1.2f);  // past P3, on the way back
    ASSERT_FALSE(Walker(level).forward);
    EXPECT_EQ(level.Movers[0]->transform().localScale().x, 1);
}

/// A plank tagged `tag` hanging between P2 and P3 from two screws, in the walker's way.
LevelData Blocked(const std::string& tag) {
    LevelData d = testsupport::OnePlank();
    d.slots.push_back({{0.8f, -1.2f}});
    d.slots.push_back({{0.8f, -2.8f}});
    PlankData post;
    post.outline = {{0.55f, -3.1f}, {1.05f, -3.1f}, {1.05f, -0.9f}, {0.55f, -0.9f}};
    post.holes = {{0.8f, -1.2f}, {0.8f, -2.8f}};
    post.layer = 2;
    post.tag = tag;
    d.planks.push_back(post);
    // Screws name their slot by index: 4 and 5 are the two slots added above, so this relies on
    // OnePlank bringing exactly four.
    d.screws.push_back({4});
    d.screws.push_back({5});
    d.movers = {Mover()};
    return d;
}

TEST_F(MotionTest, AWallContactSendsTheWalkerBackTheWayItCame) {
    Level& level = Load(Blocked("Wall"));
    float furthest = P1.x;
    for (float t = 0; t < 2.0f; t += engine::Runtime::kFrame) {
        Frames(1);
        furthest = std::max(furthest, At(level).x);
    }
    // The walker reaches 0.2 ahead of its centre and the post begins at 0.55, so they should touch
    // with the centre near 0.35.
    EXPECT_LT(furthest, 0.6f) << "turned back at the post, short of P3";
    // Loaded afresh so that the aims are recorded from the start. A free walk aims in the same
    // order but needs 3 seconds to turn at P3 a second time; seeing that turn within 2 shows the
    // post cut the legs short.
    controller->DestroyLevel();
    Frames(1);
    // Aiming: P2, P3, back to P2 at the post, on to P1, then round again.
    EXPECT_EQ(Aims(Load(Blocked("Wall")), 2.0f), (std::vector<int>{1, 2, 1, 0, 1, 2, 1}));
}

TEST_F(MotionTest, AWalkerPushesAPlankInItsWay) {
    LevelData d = Blocked("Wood");
    d.screws.pop_back();  // the post hangs from its top screw only
    Level& level = Load(d);
    // Woods[0] is OnePlank's own plank; the post was added after it.
    float before = level.Woods[1]->transform().rotation();
    Advance(1.5f);
    EXPECT_GT(std::abs(level.Woods[1]->transform().rotation() - before), 5.0f)
        << "the post was knocked aside";
}

TEST_F(MotionTest, ASpinStopsForGoodOnceItsKeyIsHidden) {
    LevelData d = testsupport::OnePlank();
    d.keys = {{{2, -3.5f}, 0}};
    d.locks = {{}};
    SpinnerData spin;
    spin.outline = {{-0.6f, -0.1f}, {0.6f, -0.1f}, {0.6f, 0.1f}, {-0.6f, 0.1f}};
    spin.position = {0, -2};
    // An index into the level's keys, the same key that is hidden below.
    spin.key = 0;
    d.spinners = {spin};
    Level& level = Load(d);
    engine::Transform& t = level.Movers[0]->transform();
    float start = t.rotation();
    Advance(1.0f);
    EXPECT_NEAR(std::abs(t.rotation() - start), 360 / MoveAround::kTurnSeconds, 3);
    level.Keys[0]->SetActive(false);
    // The spinner gets frames to notice the hidden key before its resting angle is read.
    Frames(2);
    float stopped = t.rotation();
    // Showing the key again proves that the stop is lasting and does not just follow whether the
    // key is visible.
    level.Keys[0]->SetActive(true);
    Advance(1.0f);
    EXPECT_NEAR(t.rotation(), stopped, 0.01f);
    EXPECT_FALSE(level.Movers[0]->GetComponent<MoveAround>()->spinning());
}

}  // namespace

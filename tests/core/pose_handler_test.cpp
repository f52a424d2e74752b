// Pose sequences and their steps on the virtual clock: when steps open and close, and what their fades
// leave on screen.

#include "core/pose_handler.h"

#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;
using pinwood::PoseHandler;
using pinwood::Step;

namespace {

class PoseHandlerTest : public ::testing::Test {
  protected:
    /// A step under the sequence, inactive until opened, closing after `next` seconds when `closes`.
    Step& AddStep(float next, bool closes) {
        GameObject& object = GameObject::Create("Step", &sequence.transform());
        // Steps begin inactive, so an active flag in Open() can only come from the sequence having
        // opened that step.
        object.SetActive(false);
        Step& step = object.AddComponent<Step>();
        step.nextStep_timeDelay = next;
        step.isNextSep = closes;
        // The order of AddStep calls is the order in which the chain opens the steps.
        pose.steps.push_back(step);
        return step;
    }
    /// A hidden object with a half-transparent sprite.
    GameObject& Piece(const char* name) {
        GameObject& object = GameObject::Create(name);
        // Starting at half alpha lets a test tell a finished fade-in (1) from one that never ran
        // (0.5) and a fade-out that has begun (below 0.5).
        object.AddComponent<SpriteRenderer>().color = Color::White().WithAlpha(0.5f);
        object.SetActive(false);
        return object;
    }
    std::vector<bool> Open() {
        std::vector<bool> open;
        for (const auto& s : pose.steps)
            open.push_back(s->gameObject().activeSelf());
        return open;
    }

    // Members are initialised in the order they are declared, so the runtime exists before the
    // sequence object and its component are created. Keep it first.
    Runtime runtime;
    GameObject& sequence = GameObject::Create("Pose");
    PoseHandler& pose = sequence.AddComponent<PoseHandler>();
};

TEST_F(PoseHandlerTest, ChainedStepsOpenOneAfterAnotherAndStopAfterTheLast) {
    for (int i = 0; i < 3; ++i)
        AddStep(1, true);
    pose.timeDelay = 0.5f;
    pose.Open();
    struct Check {
        float at;
        std::vector<bool> open;
        int index;
    };
    // With a 0.5 s delay and 1 s per step, the steps open at 0.5, 1.5 and 2.5 s and the last
    // closes at 3.5 s. The checks fall 0.1 s before the first opening and 0.1 s after each change.
    // The index ends at 3, the number of steps, and is still 3 at 8 s.
    float now = 0;
    for (const Check& c : {Check{0.4f, {false, false, false}, 0}, Check{0.6f, {true, false, false}, 0},
                           Check{1.6f, {false, true, false}, 1}, Check{2.6f, {false, false, true}, 2},
                           Check{3.6f, {false, false, false}, 3}, Check{8, {false, false, false}, 3}}) {
        // The table holds absolute times while Advance takes a length, so only the difference is
        // passed: 0.6 - 0.4 = 0.2 s for the second row.
        runtime.Advance(c.at - now);
        now = c.at;
        SCOPED_TRACE(testing::Message() << "at " << c.at);
        EXPECT_EQ(Open(), c.open);
        EXPECT_EQ(pose.index, c.index);
    }
}

TEST_F(PoseHandlerTest, AStepThatDoesNotCloseHoldsTheChain) {
    AddStep(0.5f, true);
    Step& holding = AddStep(0.5f, false);
    AddStep(0.5f, true);
    pose.Open();
    // Had the second step closed too, the whole chain would be over by 1.5 s, so 5 s leaves ample
    // time to show that it holds.
    runtime.Advance(5);
    EXPECT_EQ(Open(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(pose.index, 1);
    EXPECT_FALSE(holding.callback == nullptr);
}

TEST_F(PoseHandlerTest, TwoFadesInAtOneMomentEndFullyVisible) {
    Step& step = AddStep(0, false);
    GameObject& banner = Piece("Banner");
    step.listShow.push_back(banner);
    // Both delays are 0.5 s, so two fades of the same banner start together. At 0.8 s both have
    // had time to finish, and neither may leave the sprite at a partial alpha.
    step.timeDelay = step.show_timeDelay = 0.5f;
    pose.Open();
    runtime.Advance(0.6f);
    EXPECT_TRUE(banner.activeSelf());
    runtime.Advance(0.2f);
    EXPECT_FLOAT_EQ(banner.GetComponent<SpriteRenderer>()->color.a, 1);
}

TEST_F(PoseHandlerTest, SequenceFadesItsObjectsInAndOutAtTheirTimes) {
    GameObject& shown = Piece("Shown");
    GameObject& hidden = Piece("Hidden");
    // Piece returns an inactive object, but a fade-out needs one that is showing.
    hidden.SetActive(true);
    pose.listShow.push_back(shown);
    pose.ListHide.push_back(hidden);
    pose.show_timeDelay = 0.3f;
    pose.hide_timeDelay = 1;
    pose.Open();
    // The clock stops at 0.25, 0.55, 1.05 and 1.35 s: before the fade-in, after it, just inside
    // the fade-out and after that has ended.
    runtime.Advance(0.25f);
    EXPECT_FALSE(shown.activeSelf());
    runtime.Advance(0.3f);  // 0.2 s fade from 0.3 s
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FLOAT_EQ(shown.GetComponent<SpriteRenderer>()->color.a, 1);
    runtime.Advance(0.5f);  // the fade-out has begun at 1 s, from the sprite's half alpha
    EXPECT_TRUE(hidden.activeSelf());
    EXPECT_LT(hidden.GetComponent<SpriteRenderer>()->color.a, 0.5f);
    runtime.Advance(0.3f);
    EXPECT_FALSE(hidden.activeSelf());
}

TEST_F(PoseHandlerTest, DestroyingTheSequenceDropsWhatIsStillDue) {
    Step& step = AddStep(0, false);
    GameObject& banner = Piece("Banner");
    step.listShow.push_back(banner);
    step.timeDelay = step.show_timeDelay = 1;
    pose.timeDelay = 0.5f;
    pose.Open();
    // The step opened at 0.5 s, so its banner is due at 1.5 s. The second Advance runs to 1.6 s,
    // past that moment. The banner is not a child of the sequence, so it can still be looked at
    // after the sequence is destroyed.
    runtime.Advance(0.6f);
    ASSERT_TRUE(step.gameObject().activeSelf());
    ASSERT_FALSE(banner.activeSelf());
    GameObject::Destroy(&sequence);
    runtime.Advance(1);
    EXPECT_FALSE(banner.activeSelf());
}

}  // namespace

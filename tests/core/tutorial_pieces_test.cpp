// The small pieces of guiding sequences: the hand that keeps moving while the game is paused, the
// animation switch a binding calls and the marker riding a fill bar.

#include <gtest/gtest.h>

#include "../support/skeleton_fixture.h"
#include "core/hand.h"
#include "core/set_animation_name.h"
#include "core/target_fill_amount.h"
#include "engine/app/runtime.h"
#include "engine/time/time.h"

using engine::GameObject;

namespace {

class TutorialPieces : public ::testing::Test {
  protected:
    // The time scale is global and some tests set it to 0, so it goes back to 1 or the next test
    // could start paused.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    engine::SkeletonAnimation& Rigged(GameObject& object) {
        auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
        skeleton.Initialize(testsupport::Rig());
        return skeleton;
    }
    // The three names map to different animations of the rig, so a test can tell from the current
    // animation which PlayAnim method took effect.
    pinwood::Hand& MakeHand() {
        auto& object = GameObject::Create("hand");
        auto& hand = object.AddComponent<pinwood::Hand>();
        hand.anim = Rigged(object);
        hand._start = "wave";
        hand._move = "spin";
        hand._end = "grow";
        return hand;
    }
    // Needs an animation on track 0: GetCurrent is dereferenced without a null check.
    static float PlayedSeconds(pinwood::Hand& hand) { return hand.anim->state().GetCurrent(0)->trackTime; }

    engine::Runtime runtime;
};

TEST_F(TutorialPieces, HandMovesOnRealTimeWhilePausedAndOnceOnGameTime) {
    for (float scale : {0.0f, 1.0f}) {
        SCOPED_TRACE(scale);
        pinwood::Hand& hand = MakeHand();
        engine::Time::SetTimeScale(scale);
        hand.PlayAnimMove();
        // No stepping at all would read 0 s and double stepping about 1 s; the tolerance is a
        // little over one frame.
        runtime.Frames(30);
        // Half a second of frames: stepped by the hand when paused, by the skeleton itself otherwise, never
        // by both.
        EXPECT_NEAR(PlayedSeconds(hand), 30 * engine::Runtime::kFrame, 0.02f);
    }
}

TEST_F(TutorialPieces, HandDoesNotRestartWhatIsAlreadyPlaying) {
    pinwood::Hand& hand = MakeHand();
    hand.PlayAnimMove();
    runtime.Frames(10);
    // A restart would put the track time back to 0, so an unchanged time shows that the second
    // call left the running entry alone.
    float played = PlayedSeconds(hand);
    hand.PlayAnimMove();
    EXPECT_FLOAT_EQ(PlayedSeconds(hand), played);
    EXPECT_TRUE(hand.IsPlaying("spin"));
    hand.PlayAnimEnd();
    EXPECT_TRUE(hand.IsPlaying("grow"));
    // The closing animation plays once, so it must not loop.
    EXPECT_FALSE(hand.anim->state().GetCurrent(0)->loop);
    hand.PlayAnimStart();
    EXPECT_TRUE(hand.IsPlaying("wave"));
}

TEST_F(TutorialPieces, HandWithoutSkeletonDoesNothing) {
    // anim is left unset here, and both the play call and the per-frame update have to cope with
    // that.
    auto& hand = GameObject::Create("bare").AddComponent<pinwood::Hand>();
    hand._move = "spin";
    hand.PlayAnimMove();
    // At scale 0 the hand steps the skeleton itself, so these frames take the path that would
    // touch the missing skeleton.
    engine::Time::SetTimeScale(0);
    runtime.Frames(2);
    EXPECT_FALSE(hand.IsPlaying("spin"));
}

TEST_F(TutorialPieces, SetAnimationNameSwitchesTheSkeletonOnItsObject) {
    auto& object = GameObject::Create("figure");
    auto& skeleton = Rigged(object);
    auto& setter = object.AddComponent<pinwood::SetAnimationName>();
    setter.animationName = "spin";
    setter.SetAnimationname();
    // Stops the test here on null, since the next line dereferences the entry.
    ASSERT_NE(skeleton.state().GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton.state().GetCurrent(0)->animation->name, "spin");
    // A name the skeleton lacks keeps what plays.
    setter.animationName = "fly";
    setter.SetAnimationname();
    EXPECT_EQ(skeleton.state().GetCurrent(0)->animation->name, "spin");
    // An object without a skeleton is only logged.
    auto& lone = GameObject::Create("lone").AddComponent<pinwood::SetAnimationName>();
    lone.animationName = "spin";
    // There is nothing to compare afterwards: the check is that the call returns without a crash.
    lone.SetAnimationname();
}

TEST_F(TutorialPieces, FillMarkerRidesBetweenItsEnds) {
    auto& min = GameObject::Create("min");
    min.transform().SetPosition({-2, 5, 0});
    auto& max = GameObject::Create("max");
    max.transform().SetPosition({4, -1, 0});
    auto& bar = GameObject::Create("bar").AddComponent<engine::Image>();
    auto& marker = GameObject::Create("marker");
    // The start differs from both ends on each axis, which shows what the rider overwrites: x
    // comes from the fill, y stays at the marker's own 1.5 and z goes from 3 to 0.
    marker.transform().SetPosition({9, 1.5f, 3});
    auto& rider = marker.AddComponent<pinwood::TargetFillAmount>();
    rider.fillImage = bar;
    rider.min = min;
    rider.max = max;
    struct Case {
        float fill, x;
    } cases[] = {{0, -2}, {0.5f, 1}, {1, 4}};
    // x runs from -2 to 4, so a fill of 0.5 gives -2 + 0.5 * 6 = 1.
    for (const Case& c : cases) {
        bar.fillAmount = c.fill;
        // The fill is only a field; the marker follows once frames run.
        runtime.Advance(0.05f);
        EXPECT_FLOAT_EQ(marker.transform().position().x, c.x) << c.fill;
        EXPECT_FLOAT_EQ(marker.transform().position().y, 1.5f);
        EXPECT_FLOAT_EQ(marker.transform().position().z, 0);
    }
}

}  // namespace

/*
 * Steps an AnimationState over the test rig by chosen amounts of time and checks the poses,
 * completions and events that result. Update moves time on and calls listeners from inside the
 * call, while bones and slots change when Apply runs, so tests update first, apply next and read
 * last. The fixture's two listeners append to one shared list in dispatch order, which lets a test
 * check order as well as counts. Most numbers rest on two animations: spin turns the arm from 0 to
 * 90 degrees in one second, and wave lasts half a second.
 */
#include "engine/anim/animation_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/log/debug_log.h"
#include "tests/support/skeleton_fixture.h"

using namespace engine;

namespace {

class AnimationStateTest : public ::testing::Test {
  protected:
    // Declared first because the skeleton and the state are both built from it.
    std::shared_ptr<SkeletonData> data = testsupport::Rig();
    Skeleton skeleton{data};
    AnimationState state{data};
    std::vector<std::string> heard;  // "complete:<animation>" and "<event>"
    // The connections are held as members since dropping one unsubscribes it. Being declared last,
    // they are destroyed before the list and the state they use.
    ListenerConnection onComplete = state.complete.Connect(
        [this](const TrackEntry& e) { heard.push_back("complete:" + e.animation->name); });
    ListenerConnection onEvent =
        state.event.Connect([this](const TrackEntry&, const Event& e) { heard.push_back(e.name); });

    // Applies the state first, so the result is the arm's local rotation at the current time, not
    // the one left by an earlier Apply.
    float ArmRotation() {
        state.Apply(skeleton);
        return skeleton.FindBone("arm")->rotation;
    }
    // Plays whole frames until the time is covered, so it can overshoot by part of a frame: 0.98 s
    // at 60 fps takes 59 frames, about 0.983 s. The small tolerance keeps float error in the sum
    // from adding an extra frame.
    void Run(float seconds, float frame = 1 / 60.0f) {
        for (float t = 0; t < seconds - 1e-4f; t += frame)
            state.Update(frame);
    }
    int Count(const std::string& what) {
        return static_cast<int>(std::count(heard.begin(), heard.end(), what));
    }
};

TEST_F(AnimationStateTest, BoneRotationAtKeysAndBetweenThem) {
    struct Case {
        const char* animation;
        bool loop;
        float time;
        float rotation;
    };
    const Case cases[] = {
        {"spin", false, 0, 0},        {"spin", false, 0.25f, 22.5f},
        {"spin", false, 0.5f, 45},    {"spin", false, 1, 90},
        {"spin", false, 3, 90},        // held at the end
        {"spin", true, 1.25f, 22.5f},  // wrapped
        {"wave", false, 0.1f, 12},    {"wave", false, 0.25f, 30},
        {"wave", false, 0.4f, 30},  // stepped segment
        {"wave", false, 0.5f, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
        // Setting the animation again restarts it at zero, so each case's time counts from the
        // start although all cases share one state.
        state.SetAnimation(0, c.animation, c.loop);
        state.Update(c.time);
        EXPECT_NEAR(ArmRotation(), c.rotation, 1e-3f);
    }
}

TEST_F(AnimationStateTest, WorldTransformsFollowTheParents) {
    state.SetAnimation(0, "spin", false);
    state.Update(1);  // arm turned 90 degrees: the hand, one unit along the arm, now sits above it
    state.Apply(skeleton);
    // Apply sets the bones' local values; the world transforms have to be composed from them
    // before the hand's position is read.
    skeleton.UpdateWorldTransform();
    Vec2 hand = skeleton.FindBone("hand")->world.Apply({0, 0});
    EXPECT_NEAR(hand.x, 1, 1e-5f);
    EXPECT_NEAR(hand.y, 1, 1e-5f);
}

TEST_F(AnimationStateTest, SlotTimelinesAndUnkeyedBonesReturnToSetup) {
    state.SetAnimation(0, "grow", false);
    state.Update(0.2f);
    state.Apply(skeleton);
    Bone& hand = *skeleton.FindBone("hand");
    EXPECT_NEAR(hand.y, 1, 1e-5f);
    EXPECT_NEAR(hand.scaleX, 2, 1e-5f);
    EXPECT_NEAR(skeleton.FindSlot("hand")->color.a, 0.5f, 1e-5f);
    EXPECT_EQ(skeleton.FindSlot("hat")->attachmentName, "");  // the key at 0.2 clears it
    state.SetAnimation(0, "spin", false);
    // A zero step adds no time, so what changes in the pose comes from the switch to spin alone.
    state.Update(0);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(hand.y, 0);  // bones the new animation does not key are back in the setup pose
    EXPECT_FLOAT_EQ(hand.scaleX, 1);
    EXPECT_FLOAT_EQ(skeleton.FindSlot("hand")->color.a, 128 / 255.0f);  // so are slot colours
    EXPECT_EQ(skeleton.FindSlot("hat")->attachmentName, "");            // attachments stay as last keyed
}

TEST_F(AnimationStateTest, CompleteFiresAtEachEndAndLoop) {
    struct Case {
        const char* animation;
        bool loop;
        float seconds;
        int completions;
    };
    // The run times fall just short of or past an end. Looping wave for 1.6 s passes its ends at
    // 0.5, 1.0 and 1.5, hence three completions.
    const Case cases[] = {
        {"spin", false, 0.98f, 0}, {"spin", false, 1.02f, 1},
        {"spin", false, 5, 1},  // once, not every frame after the end
        {"wave", true, 0.48f, 0},  {"wave", true, 1.6f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " for " + std::to_string(c.seconds));
        heard.clear();
        state.SetAnimation(0, c.animation, c.loop);
        Run(c.seconds);
        EXPECT_EQ(Count(std::string("complete:") + c.animation), c.completions);
    }
}

TEST_F(AnimationStateTest, CompleteIsReportedInTheFrameThatReachesTheEnd) {
    std::vector<float> at;
    auto timing = state.complete.Connect([&](const TrackEntry& e) { at.push_back(e.trackTime); });
    state.SetAnimation(0, "wave", true);
    float played = 0;
    std::vector<float> frameEnds;
    for (int i = 0; i < 70; ++i) {
        state.Update(1 / 60.0f);
        played += 1 / 60.0f;
        // The listener runs inside Update, so if its list has grown past this one, the completion
        // came in the frame just played.
        if (at.size() > frameEnds.size()) frameEnds.push_back(played);
    }
    // 70 frames are about 1.17 s, enough for the ends at 0.5 and 1.0 but not the one at 1.5.
    ASSERT_EQ(frameEnds.size(), 2u);
    EXPECT_NEAR(frameEnds[0], 0.5f, 1 / 60.0f);
    EXPECT_NEAR(frameEnds[1], 1.0f, 1 / 60.0f);
    EXPECT_GE(frameEnds[0], 0.5f - 1e-4f);
}

TEST_F(AnimationStateTest, EventsFireOncePerPassEvenWhenAFrameJumpsAcrossThem) {
    state.SetAnimation(0, "spin", false);
    state.Update(0.9f);  // one step across the event at 0.5
    // Moves from 0.9 to 0.95, past the event but short of the end, so neither a second "mid" nor a
    // completion may appear.
    state.Update(0.05f);
    EXPECT_EQ(heard, (std::vector<std::string>{"mid"}));

    // A looping animation repeats its events, in time order around the completion, the same whether the
    // time comes in small frames or one big step.
    std::vector<std::string> expected = {"start", "end",           "complete:wave", "start",
                                         "end",   "complete:wave", "start"};
    heard.clear();
    state.SetAnimation(0, "wave", true);
    // 1.2 s is two full passes of 0.5 s and 0.2 s of a third, which is why "start" is expected
    // three times and "end" twice.
    state.Update(1.2f);
    EXPECT_EQ(heard, expected);
    heard.clear();
    state.SetAnimation(0, "wave", true);
    Run(1.2f, 0.05f);
    EXPECT_EQ(heard, expected);
}

TEST_F(AnimationStateTest, EventListenerGetsThePayloadAndTheEntry) {
    Event got;
    std::string from;
    auto payload = state.event.Connect([&](const TrackEntry& entry, const Event& e) {
        got = e;
        from = entry.animation->name;
    });
    state.SetAnimation(0, "spin", false);
    state.Update(0.6f);
    EXPECT_EQ(got.name, "mid");
    EXPECT_EQ(got.intValue, 7);
    EXPECT_EQ(got.stringValue, "half");
    EXPECT_EQ(from, "spin");
}

TEST_F(AnimationStateTest, UnsubscribedListenersAreNotCalledEvenMidDispatch) {
    int first = 0, second = 0, third = 0;
    ListenerConnection b;
    // Captured by reference, because the handle is assigned only after the first listener has been
    // connected.
    uint64_t c = 0;
    auto a = state.complete.Connect([&](const TrackEntry&) {
        ++first;
        b.Disconnect();            // a later listener, removed while the list is being dispatched
        state.complete.Remove(c);  // and one by handle
    });
    b = state.complete.Connect([&](const TrackEntry&) { ++second; });
    c = state.complete.Add([&](const TrackEntry&) { ++third; });
    state.SetAnimation(0, "wave", true);
    // Wave ends twice in 1.1 s. The first listener removes the other two during the first
    // completion, before their turn, so their counts stay at zero.
    Run(1.1f);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 0);

    onComplete = {};  // a dropped connection unsubscribes
    a.Disconnect();
    heard.clear();
    Run(1);
    EXPECT_EQ(Count("complete:wave"), 0);
    EXPECT_EQ(first, 2);
}

TEST_F(AnimationStateTest, ConnectionMayOutliveItsState) {
    ListenerConnection kept;
    {
        AnimationState shortLived{data};
        kept = shortLived.complete.Connect([](const TrackEntry&) {});
        EXPECT_TRUE(kept.connected());
    }
    // Destroying the state ends the connection, and disconnecting afterwards must do nothing
    // rather than touch the destroyed state.
    EXPECT_FALSE(kept.connected());
    kept.Disconnect();
}

TEST_F(AnimationStateTest, ListenerThatChainsTheNextAnimationTakesOverAtOnce) {
    // The screw pattern: when "spin" completes, loop "wave" from its start.
    auto chain = state.complete.Connect([&](const TrackEntry& e) {
        if (e.animation->name == "spin") state.SetAnimation(0, "wave", true);
    });
    state.SetAnimation(0, "spin", false);
    Run(1.0f + 1 / 60.0f);
    ASSERT_EQ(state.GetCurrent(0)->animation->name, "wave");
    // Zero shows that wave has not yet advanced: one frame into it, the arm would already be at
    // about 2 degrees.
    EXPECT_NEAR(ArmRotation(), 0, 1e-4f);
    EXPECT_EQ(Count("complete:spin"), 1);
    Run(0.6f);
    EXPECT_EQ(Count("complete:wave"), 1);
}

TEST_F(AnimationStateTest, ClearingFromAListenerDropsTheRestOfThatFrame) {
    auto clear = state.event.Connect([&](const TrackEntry&, const Event& e) {
        if (e.name == "start") state.ClearTrack(0);
    });
    state.SetAnimation(0, "wave", true);
    // The step spans four passes of wave, yet clearing the track at the first event must suppress
    // the later events and completions of the same Update.
    state.Update(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"start"}));
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, AddAnimationQueuesAfterTheCurrentOne) {
    struct Case {
        bool loopFirst;
        float delay;
        float addedAt;     // seconds into "spin" or looping "wave" when the next is queued
        float switchesAt;  // seconds from the start
    };
    const Case cases[] = {
        {false, 0, 0, 1},          // after spin's end
        {false, 0.25f, 0, 1.25f},  // plus the delay
        {true, 0, 0.7f, 1.0f},     // a loop ends the loop in progress (the second)
        {true, 0, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.switchesAt));
        const char* first = c.loopFirst ? "wave" : "spin";
        state.SetAnimation(0, first, c.loopFirst);
        state.Update(c.addedAt);
        ASSERT_TRUE(state.AddAnimation(0, "grow", false, c.delay));
        // Stops 0.01 s before the expected switch; the next step of 0.03 s crosses it. The 0.02 s
        // left over must be carried into the queued animation, so its track time doesn't start
        // from zero.
        state.Update(c.switchesAt - c.addedAt - 0.01f);
        EXPECT_EQ(state.GetCurrent(0)->animation->name, first);
        state.Update(0.03f);
        ASSERT_EQ(state.GetCurrent(0)->animation->name, "grow");
        EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.02f, 1e-4f);
    }
}

TEST_F(AnimationStateTest, AddAnimationOnAnEmptyTrackWaitsItsDelay) {
    state.AddAnimation(0, "spin", false, 0.5f);
    state.Update(0.4f);
    EXPECT_FLOAT_EQ(ArmRotation(), 0);
    // The total is now 0.75 s, of which the delay takes 0.5, leaving spin at 0.25 s and the arm at
    // 22.5 degrees.
    state.Update(0.35f);
    EXPECT_NEAR(ArmRotation(), 22.5f, 1e-3f);
}

TEST_F(AnimationStateTest, TimeScalesOfTheStateAndTheEntryMultiply) {
    TrackEntry* entry = state.SetAnimation(0, "spin", false);
    entry->timeScale = 2;
    state.timeScale = 0.5f;
    // 0.5 s times 0.5 times 2 gives 0.5 s of spin, or 45 degrees. With the state's scale at zero,
    // even ten seconds leave the arm there.
    state.Update(0.5f);
    EXPECT_NEAR(ArmRotation(), 45, 1e-3f);
    state.timeScale = 0;
    state.Update(10);
    EXPECT_NEAR(ArmRotation(), 45, 1e-3f);
}

TEST_F(AnimationStateTest, UnknownAnimationIsWarnedOnceAndChangesNothing) {
    MemoryLog log;
    state.SetAnimation(0, "spin", false);
    state.Update(0.5f);
    EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "dance", true, 0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->animation->name, "spin");
    EXPECT_NEAR(ArmRotation(), 45, 1e-3f);
    // Set and Add both fail on the same name but share one warning, so the warning is tied to the
    // name and not to the call.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dance"));
}

}  // namespace

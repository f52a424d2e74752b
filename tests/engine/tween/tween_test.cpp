/*
 * Checks easing curves, single tweens and sequences by running them through simulated frames. A
 * tween is created by a static call, registers itself with the TweenManager singleton and is first
 * stepped in a later frame; the callbacks write into locals that the test then compares. Tests
 * hold a tween through a Ref, which turns false once the manager has deleted it, so an empty
 * handle proves the clean-up as well as the stop. Later tests destroy objects at awkward moments
 * and rely on the update counters, and on ASan where it is on, to show a write that came too late.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/log/debug_log.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"

using namespace engine;

namespace {

// The Ease and AnimationCurve tests do without this fixture, since they call pure functions and
// need no frames.
class TweenTest : public ::testing::Test {
  protected:
    Runtime runtime;
};

TEST(Ease, EndpointsAreExactAndMidpointsFollowTheCurve) {
    struct Case {
        const char* name;
        Ease ease;
        float quarter, half;
    };
    // The numbers follow the standard formulas. At a quarter, InQuad gives 0.25 * 0.25 = 0.0625
    // and OutQuad gives 1 - 0.75 * 0.75 = 0.4375. OutBack mirrors InBack, so at half time it is 1
    // - (-0.0876975) = 1.0876975, which is past the end. The Back curves thus leave the range from
    // 0 to 1.
    const Case cases[] = {
        {"Linear", Ease::Linear, 0.25f, 0.5f},
        {"InQuad", Ease::InQuad, 0.0625f, 0.25f},
        {"OutQuad", Ease::OutQuad, 0.4375f, 0.75f},
        {"InOutQuad", Ease::InOutQuad, 0.125f, 0.5f},
        {"InBack", Ease::InBack, -0.0641365625f, -0.0876975f},
        {"OutBack", Ease::OutBack, 0.81740969f, 1.0876975f},
        {"Flash", Ease::Flash, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EaseFunction f = EaseFunctionOf(c.ease);
        // The two ends are compared without tolerance, unlike the midpoints, because a tween's
        // last value has to be exact.
        EXPECT_EQ(f(0), 0.0f);
        EXPECT_EQ(f(1), 1.0f);
        EXPECT_NEAR(f(0.25f), c.quarter, 1e-6);
        EXPECT_NEAR(f(0.5f), c.half, 1e-6);
    }
}

// The second argument counts the straight strokes between 0 and 1, the first one rising. With 3
// strokes, time 0.5 is 1.5 strokes in, halfway down the second, so 0.5. An even count ends back at
// 0 and an odd one at 1.
TEST(Ease, FlashesGoUpAndDownAndEndByTheirCount) {
    EXPECT_EQ(easing::Flashes(0.5f, 2), 1.0f);
    EXPECT_EQ(easing::Flashes(0.25f, 2), 0.5f);
    EXPECT_EQ(easing::Flashes(1, 2), 0.0f);
    EXPECT_EQ(easing::Flashes(1, 3), 1.0f);
    EXPECT_NEAR(easing::Flashes(0.5f, 3), 0.5f, 1e-6);
}

TEST(AnimationCurve, InterpolatesBetweenKeysAndHoldsOutside) {
    // Evaluate must see the keys sorted by time: 0.25 lies halfway between (0, 0) and (0.5, 1) and
    // gives 0.5. Outside the keys the nearest end value holds, and a curve with no keys returns
    // its input, so it acts as linear.
    AnimationCurve bump{{1, 0}, {0, 0}, {0.5f, 1}};  // out of order on purpose
    EXPECT_EQ(bump.Evaluate(0.25f), 0.5f);
    EXPECT_EQ(bump.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(bump.Evaluate(0.75f), 0.5f);
    EXPECT_EQ(bump.Evaluate(-1), 0.0f);
    EXPECT_EQ(bump.Evaluate(2), 0.0f);
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.3f), 0.3f);
}

// Awkward values and a duration the frames do not divide: the end must still be exact.
TEST_F(TweenTest, EveryKindLandsExactlyOnItsEndValue) {
    // Stands in for values that live outside a transform. The tweens below keep references to it,
    // so it must outlive them.
    struct Probe {
        float value = 0.1f;
        Color color = Color::Hex(0x336699, 0.3f);
    };
    // The members are plain function pointers, which lambdas convert to only without captures, so
    // whatever a case needs comes in through the two parameters.
    struct Case {
        const char* name;
        void (*start)(Transform&, Probe&);
        void (*check)(const Transform&, const Probe&);
    };
    const Case cases[] = {
        {"Move",
         [](Transform& t, Probe&) {
             Tween::Move(t, {0.7f, -3.3f, 0.1f}, 0.35f);
         },
         [](const Transform& t, const Probe&) { EXPECT_EQ(t.position(), Vec3(0.7f, -3.3f, 0.1f)); }},
        {"MoveLocal",
         [](Transform& t, Probe&) {
             Tween::MoveLocal(t, {0.7f, 2.9f}, 0.35f);
         },
         [](const Transform& t, const Probe&) { EXPECT_EQ(t.localPosition(), Vec3(0.7f, 2.9f)); }},
        {"Scale", [](Transform& t, Probe&) { Tween::Scale(t, Vec3(1.15f, 0.3f, 1), 0.35f); },
         [](const Transform& t, const Probe&) { EXPECT_EQ(t.localScale(), Vec3(1.15f, 0.3f, 1)); }},
        {"Scale uniform", [](Transform& t, Probe&) { Tween::Scale(t, 0.7f, 0.35f); },
         [](const Transform& t, const Probe&) { EXPECT_EQ(t.localScale(), Vec3(0.7f, 0.7f, 0.7f)); }},
        {"Rotate", [](Transform& t, Probe&) { Tween::Rotate(t, 370.3f, 0.35f); },
         [](const Transform& t, const Probe&) { EXPECT_EQ(t.rotation(), 370.3f); }},
        {"RotateLocal", [](Transform& t, Probe&) { Tween::RotateLocal(t, -33.3f, 0.35f); },
         [](const Transform& t, const Probe&) { EXPECT_EQ(t.localRotation(), -33.3f); }},
        {"Float",
         [](Transform&, Probe& p) {
             // OutBack overshoots on the way: at half time the value is 0.3 + 1.0876975 * 0.4,
             // about 0.735. Landing on 0.7 shows that the overshoot is gone at the end.
             Tween::Float(0.3f, 0.7f, 0.35f, [&p](float v) { p.value = v; }).SetEase(Ease::OutBack);
         },
         [](const Transform&, const Probe& p) { EXPECT_EQ(p.value, 0.7f); }},
        {"Alpha",
         [](Transform&, Probe& p) {
             // InBack first moves away from the target. The getter supplies the start of 0.1, so
             // half time gives 0.1 - 0.0876975 * 0.8, about 0.03, before the value climbs to 0.9.
             Tween::Alpha([&p] { return p.value; }, [&p](float v) { p.value = v; }, 0.9f, 0.35f)
                 .SetEase(Ease::InBack);
         },
         [](const Transform&, const Probe& p) { EXPECT_EQ(p.value, 0.9f); }},
        {"Color",
         [](Transform&, Probe& p) {
             Tween::Color([&p] { return p.color; }, [&p](Color c) { p.color = c; },
                          Color::Hex(0xA1B2C3, 0.7f), 0.35f)
                 .SetEase(Ease::InOutQuad);
         },
         [](const Transform&, const Probe& p) { EXPECT_EQ(p.color, Color::Hex(0xA1B2C3, 0.7f)); }},
        {"Curve",
         [](Transform&, Probe& p) {
             // The curve peaks at 1.3, which puts the value at 0.1 + 1.3 * 0.2 = 0.36 before it
             // comes back. Its last key is (1, 1), so the tween still ends on 0.3.
             Tween::Float(0.1f, 0.3f, 0.35f, [&p](float v) {
                 p.value = v;
             }).SetEase(AnimationCurve{{0, 0}, {0.4f, 1.3f}, {1, 1}});
         },
         [](const Transform&, const Probe& p) { EXPECT_EQ(p.value, 0.3f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& object = GameObject::Create("target");
        object.transform().SetLocalPosition({0.2f, 0.1f, 0.3f});
        object.transform().SetLocalRotation(12.1f);
        Probe probe;
        c.start(object.transform(), probe);
        runtime.Advance(0.5f);
        c.check(object.transform(), probe);
        // A finished tween must also have left the manager, or it would run on into the next case.
        EXPECT_EQ(TweenManager::Instance().count(), 0u);
        GameObject::Destroy(&object);
        runtime.Frame(Runtime::kFrame);
    }
}

// The target is a world position, so the tween has to work through the parent's offset, turn and
// doubled scale to find the local one. That arithmetic rounds, hence the tolerance where the test
// above demands equality.
TEST_F(TweenTest, MoveUnderAParentReachesTheWorldPosition) {
    auto& parent = GameObject::Create("parent");
    parent.transform().SetLocalPosition({2, 1});
    parent.transform().SetLocalRotation(30);
    parent.transform().SetLocalScale({2, 2, 1});
    auto& child = GameObject::Create("child", &parent.transform());
    Tween::Move(child.transform(), {-1, 4, 0}, 0.2f);
    runtime.Advance(0.3f);
    EXPECT_NEAR(child.transform().position().x, -1, 1e-5);
    EXPECT_NEAR(child.transform().position().y, 4, 1e-5);
}

TEST_F(TweenTest, DefaultEasingIsOutQuad) {
    float value = -1;
    Tween::Float(0, 1, 1, [&](float v) { value = v; });
    // Ten steps of 0.05 s reach the middle of the one-second tween, where OutQuad gives 1 - 0.5 *
    // 0.5 = 0.75; a linear tween would give 0.5.
    runtime.Advance(0.5f, 0.05f);
    EXPECT_NEAR(value, 0.75f, 1e-5);
}

TEST_F(TweenTest, FirstStepComesInTheFrameAfterCreation) {
    std::vector<float> values;
    // Creating the tween must not call the setter. The first frame then covers 0.025 of 0.1 s, a
    // quarter of the way.
    Tween::Float(0, 1, 0.1f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    EXPECT_TRUE(values.empty());
    runtime.Frame(0.025f);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.25f, 1e-6);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesWait) {
    Time::SetTimeScale(0);
    float scaled = -1, unscaled = -1;
    int scaledDone = 0, unscaledDone = 0;
    Tween::Float(0, 1, 0.5f, [&](float v) { scaled = v; }).OnComplete([&] { ++scaledDone; });
    Tween::Float(0, 1, 0.5f, [&](float v) { unscaled = v; }).SetUnscaled().OnComplete([&] {
        ++unscaledDone;
    });
    runtime.Advance(1);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(unscaledDone, 1);
    // The scaled tween has still been stepped, with no time passing: it wrote its start value 0
    // over the initial -1.
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(scaledDone, 0);

    Time::SetTimeScale(2);
    // At time scale 2, a quarter of a second carries the scaled tween through its whole 0.5 s.
    runtime.Advance(0.25f);
    EXPECT_EQ(scaled, 1.0f);
    EXPECT_EQ(scaledDone, 1);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndItsStartIsReadAfterwards) {
    auto& object = GameObject::Create("mover");
    float alpha = 1;
    int alphaWrites = 0;
    // Neither tween may read its start until the delay is over. By then x is 5 and alpha 0.5, so
    // halfway through they stand at 7.5 and 0.25. Starts read at creation would have given 5 and
    // 0.5.
    Tween::Move(object.transform(), {10, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Tween::Alpha([&] { return alpha; }, [&](float v) { alpha = v, ++alphaWrites; }, 0, 0.5f)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear);
    runtime.Advance(0.25f);
    object.transform().SetLocalPosition({5, 0, 0});  // moved by someone else during the delay
    alpha = 0.5f;
    runtime.Advance(0.2f);
    EXPECT_EQ(object.transform().localPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(alphaWrites, 0);
    runtime.Advance(0.3f);  // 0.25 s into the tween
    // Both tolerances are worth 0.02 s of motion: x covers 10 units a second and alpha 1 a second.
    EXPECT_NEAR(object.transform().localPosition().x, 7.5f, 0.2f);
    EXPECT_NEAR(alpha, 0.25f, 0.02f);
    runtime.Advance(0.5f);
    EXPECT_EQ(object.transform().localPosition().x, 10.0f);
    EXPECT_EQ(alpha, 0.0f);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTimeAndNeverInTheCreatingFrame) {
    std::vector<double> ranAt;
    Tween::DelayedCall(0.3f, [&] { ranAt.push_back(Time::time()); });
    // Created second but due first. A delay of zero still waits for the next frame, so it runs at
    // 0.05 s, ahead of the 0.3 s call.
    Tween::DelayedCall(0, [&] { ranAt.push_back(Time::time()); });
    runtime.Advance(1, 0.05f);
    ASSERT_EQ(ranAt.size(), 2u);
    EXPECT_NEAR(ranAt[0], 0.05, 1e-6);
    EXPECT_NEAR(ranAt[1], 0.3, 1e-6);
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalAndCallbacks) {
    std::vector<std::pair<std::string, double>> events;
    auto note = [&](std::string what) {
        // The text is copied into the callback, which runs long after note's parameter is gone;
        // the event list is shared by reference.
        return [&events, what] { events.emplace_back(what, Time::time()); };
    };
    float a = 0, b = -1;
    // On the sequence's timeline A runs from 0 to 0.2 s and B from 0.2 to 0.5. Join places C at
    // B's start, so it fires at 0.3. D is inserted at 0.05 and ends at 0.15 without moving the end
    // of the sequence. The interval then stretches it to 0.7, where the appended callback sits.
    auto& seq = Sequence::Create();
    seq.Append(Tween::Float(0, 1, 0.2f, [&](float v) { a = v; }).OnComplete(note("A")))
        // B starts from whatever A left behind: its start is read when the sequence reaches it.
        .Append(Tween::Alpha([&] { return a; }, [&](float v) { b = v; }, 3, 0.3f).OnComplete(note("B")))
        .Join(Tween::DelayedCall(0.1f, note("C")))
        .Insert(0.05f, Tween::Float(0, 1, 0.1f, [](float) {}).OnComplete(note("D")))
        .AppendInterval(0.2f)
        .AppendCallback(note("callback"))
        .InsertCallback(0.1f, note("inserted callback"));
    seq.OnComplete(note("sequence"));
    EXPECT_FLOAT_EQ(seq.duration(), 0.7f);

    runtime.Advance(0.15f, 0.05f);
    EXPECT_EQ(b, -1.0f);  // B has not started
    runtime.Advance(0.15f, 0.05f);
    EXPECT_GE(b, 1.0f);  // started from A's end value
    runtime.Advance(1, 0.05f);
    EXPECT_EQ(b, 3.0f);

    // Events come in order of time, not in the order they were added. At 0.7 two fall together,
    // and the sequence reports its own completion after its last callback.
    const std::vector<std::pair<std::string, double>> expected = {
        {"inserted callback", 0.1}, {"D", 0.15},       {"A", 0.2}, {"C", 0.3}, {"B", 0.5},
        {"callback", 0.7},          {"sequence", 0.7},
    };
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(events[i].first, expected[i].first);
        EXPECT_NEAR(events[i].second, expected[i].second, 1e-5);
    }
}

TEST_F(TweenTest, SequenceSkippedPastInOneFrameStillFinishesEveryChildInOrder) {
    auto& object = GameObject::Create("hopper");
    std::vector<std::string> order;
    auto& seq = Sequence::Create();
    seq.Append(
           Tween::MoveLocal(object.transform(), {1, 0, 0}, 0.03f).OnComplete([&] { order.push_back("1"); }))
        .Append(
            Tween::MoveLocal(object.transform(), {2, 5, 0}, 0.03f).OnComplete([&] { order.push_back("2"); }))
        .AppendCallback([&] { order.push_back("end"); });
    // This frame leaves the first hop a third done, 0.01 of 0.03 s. The long frame then has to
    // finish it, play the second hop from start to end and still reach the callback.
    runtime.Frame(0.01f);
    runtime.Frame(Time::maximumDeltaTime);  // past both tweens in one frame
    EXPECT_EQ(object.transform().localPosition(), Vec3(2, 5, 0));
    EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "end"}));
}

TEST_F(TweenTest, SequenceRunsOnItsOwnClock) {
    Time::SetTimeScale(0);
    float value = 0;
    bool done = false;
    auto& seq = Sequence::Create();
    // The child is created on scaled time, which stands still here. It moves because the sequence
    // that holds it is unscaled: the child takes its time from the sequence, not from its own
    // setting.
    seq.Append(Tween::Float(0, 1, 5, [&](float v) { value = v; }).SetEase(Ease::Flash));
    seq.SetUnscaled().OnComplete([&] { done = true; });
    runtime.Advance(2.5f, 0.05f);
    EXPECT_NEAR(value, 0.5f, 1e-4);  // one flash rises evenly
    runtime.Advance(2.6f, 0.05f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    float value = 0;
    Ref<Tween> tween = Tween::Float(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
    runtime.Advance(0.25f, 0.05f);
    tween->Pause();
    EXPECT_TRUE(tween->IsActive());
    EXPECT_FALSE(tween->IsPlaying());
    // The paused second must not count: after Play the tween goes on from 0.25, and half a second
    // more brings it to 0.75.
    runtime.Advance(1, 0.05f);
    EXPECT_NEAR(value, 0.25f, 1e-5);
    tween->Play();
    runtime.Advance(0.5f, 0.05f);
    EXPECT_NEAR(value, 0.75f, 1e-5);
}

TEST_F(TweenTest, KillStopsAndKillWithCompleteJumpsToTheEnd) {
    struct Case {
        const char* name;
        bool complete;
        float endValue;
        int completions;
    };
    for (const Case& c : {Case{"kill", false, 0.25f, 0}, Case{"kill and complete", true, 1, 1}}) {
        SCOPED_TRACE(c.name);
        float value = 0;
        int completions = 0;
        // The handle does not keep the tween alive. After Kill it can still be read, which the
        // IsActive check below relies on, and it turns false once a later tick has removed the
        // tween.
        Ref<Tween> tween =
            Tween::Float(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).OnComplete([&] {
                ++completions;
            });
        runtime.Advance(0.25f, 0.05f);
        tween->Kill(c.complete);
        // In the completing case a second Kill must not report completion again, so the count
        // stays at 1.
        tween->Kill(c.complete);  // twice is harmless
        EXPECT_FALSE(tween->IsActive());
        runtime.Advance(1, 0.05f);
        EXPECT_NEAR(value, c.endValue, 1e-5);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(tween);  // swept
    }
}

TEST_F(TweenTest, KillOfALaterTweenInACallbackIsHonouredInTheSameTick) {
    int laterSteps = 0;
    Ref<Tween> later;
    Tween::Float(0, 1, 1, [&](float) {
        // This tween was created first and so is stepped first, which lets it kill the other
        // before that one's first step. The null check matters in later frames, when the killed
        // tween has been swept and the handle gives null.
        if (auto* t = later.get()) t->Kill();
    });
    later = Tween::Float(0, 1, 1, [&](float) { ++laterSteps; });
    runtime.Frames(3);
    EXPECT_EQ(laterSteps, 0);
}

TEST_F(TweenTest, TweensCreatedDuringATickStartNextTick) {
    std::vector<float> values;
    // The call fires in the first frame and creates a tween in the middle of that tick. The new
    // tween must sit the tick out, then cover 0.05 of its 0.1 s in the second frame, giving 0.5.
    Tween::DelayedCall(0.05f, [&] {
        Tween::Float(0, 1, 0.1f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    });
    runtime.Frame(0.05f);
    EXPECT_TRUE(values.empty());
    runtime.Frame(0.05f);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.5f, 1e-6);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteOnce) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float atMidSecondLoop, end;
    };
    // At 0.3 s a tween is halfway through its second loop of 0.2 s, where rising and falling both
    // give 0.5. The end tells them apart: yoyo finishes at 0 after an even number of loops and at
    // 1 after an odd one.
    const Case cases[] = {
        {"restart", 3, LoopType::Restart, 0.5f, 1},
        {"yoyo", 2, LoopType::Yoyo, 0.5f, 0},
        {"yoyo odd", 3, LoopType::Yoyo, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = -1;
        int completions = 0;
        Tween::Float(0, 1, 0.2f, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completions; });
        runtime.Advance(0.3f, 0.05f);
        EXPECT_NEAR(value, c.atMidSecondLoop, 1e-5);
        EXPECT_EQ(completions, 0);
        runtime.Advance(1, 0.05f);
        EXPECT_EQ(value, c.end);
        EXPECT_EQ(completions, 1);
    }

    int endless = 0;
    Tween::Float(0, 1, 0.1f, [](float) {}).SetLoops(-1).OnComplete([&] { ++endless; });
    runtime.Advance(2);
    EXPECT_EQ(endless, 0);
    // Twenty loops later the endless tween is still there, and it is alone, so those from the
    // cases above were removed when they completed.
    EXPECT_EQ(TweenManager::Instance().count(), 1u);
}

// What dies with a destroyed object never writes again and never completes.
TEST_F(TweenTest, LinkedTweensDieWithTheirObject) {
    struct Case {
        const char* name;
        bool pause, inSequence, linkSequence;
    };
    const Case cases[] = {
        {"playing", false, false, false},
        {"paused", true, false, false},
        {"child of a sequence", false, true, false},
        {"sequence linked", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& object = GameObject::Create("linked");
        int writes = 0, completions = 0;
        Tween& tween = Tween::Float(0, 1, 1, [&](float) { ++writes; }).OnComplete([&] { ++completions; });
        Ref<Tween> handle = tween;
        if (c.inSequence) {
            auto& seq = Sequence::Create();
            seq.Append(tween).OnComplete([&] { ++completions; });
            // From here the handle means the sequence, so the final check is on the sequence's
            // removal and not the child's.
            handle = seq;
            if (c.linkSequence) seq.SetLink(object);
        }
        if (!c.linkSequence) tween.SetLink(object);
        runtime.Advance(0.2f);
        if (c.pause) handle->Pause();
        int before = writes;
        GameObject::Destroy(&object);  // swept at the end of the next frame, after the tweens
        runtime.Advance(2);
        EXPECT_EQ(writes, before);
        // The child and the sequence add to the same counter. In the unlinked sequence the child
        // dies silently, which leaves the sequence's own completion as the single one.
        EXPECT_EQ(completions, c.inSequence && !c.linkSequence ? 1 : 0);  // the sequence itself plays on
        EXPECT_FALSE(handle);
    }
}

TEST_F(TweenTest, TransformTweensLinkToTheirObjectByThemselves) {
    auto& object = GameObject::Create("spinner");
    int completions = 0;
    // No SetLink is called: a tween made for a transform ties itself to that transform's object.
    Ref<Tween> tween = Tween::Rotate(object.transform(), 90, 1).OnComplete([&] { ++completions; });
    runtime.Advance(0.3f);
    GameObject::Destroy(&object);
    runtime.Advance(1);  // ASan reports any write to the freed transform
    EXPECT_FALSE(tween);
    EXPECT_EQ(completions, 0);
}

// A transform tween writes only while both its target's object and its link live, whichever dies first.
TEST_F(TweenTest, TransformTweensStopWhenTheirTargetOrTheirLinkDies) {
    struct Case {
        const char* name;
        bool linkElsewhere, destroyTarget;
    };
    const Case cases[] = {
        {"own object destroyed", false, true},
        {"linked elsewhere, target destroyed", true, true},
        {"linked elsewhere, link destroyed", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& moved = GameObject::Create("moved");
        auto& other = GameObject::Create("other");
        int updates = 0, completions = 0;
        Tween& tween =
            Tween::Move(moved.transform(), {5, 0, 0}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] {
                ++completions;
            });
        // A link to another object adds a second condition. It does not release the tween from its
        // target, as the second case shows.
        if (c.linkElsewhere) tween.SetLink(other);
        Ref<Tween> handle = tween;
        runtime.Advance(0.3f);
        int before = updates;
        GameObject::Destroy(c.destroyTarget ? &moved : &other);
        runtime.Advance(1);  // ASan reports any write to a freed transform
        EXPECT_EQ(updates, before);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(handle);
        if (!c.destroyTarget) {
            // The target outlives the tween in this case and must have been left on its way, short
            // of 5.
            EXPECT_LT(moved.transform().position().x, 5);
        }
        GameObject::Destroy(c.destroyTarget ? &other : &moved);
        runtime.Frame(Runtime::kFrame);
    }
}

// Another tween's callback may destroy what a tween moves in the middle of a tick: whether it has already
// stepped in that tick or not, it writes no more and never completes.
TEST_F(TweenTest, ATargetDestroyedByAnotherTweensCallbackStopsItsTweenInThatTick) {
    for (bool destroyerFirst : {true, false}) {
        SCOPED_TRACE(destroyerFirst ? "destroyed by a tween stepped before it"
                                    : "by a tween stepped after it");
        auto& moved = GameObject::Create("moved");
        bool armed = false;
        // Tweens are stepped in the order they were created, so calling this before or after the
        // Move below decides which of the two steps first.
        auto destroyer = [&] {
            Tween::Float(0, 1, 5, [&](float) {
                // The flag is cleared as it is read, so the object is destroyed once, in the
                // chosen frame, though this setter runs on in later ones.
                if (std::exchange(armed, false)) GameObject::Destroy(&moved);
            });
        };
        if (destroyerFirst) destroyer();
        int updates = 0, completions = 0;
        Ref<Tween> handle =
            Tween::Move(moved.transform(), {5, 0, 0}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] {
                ++completions;
            });
        if (!destroyerFirst) destroyer();
        runtime.Advance(0.3f);
        int before = updates;
        armed = true;
        runtime.Frame(Runtime::kFrame);
        // If the destroyer steps first, the Move finds its target gone and makes no update in that
        // tick. If it steps second, the Move has already made one.
        EXPECT_EQ(updates, before + (destroyerFirst ? 0 : 1));
        runtime.Advance(1);  // ASan reports any write to the freed transform
        EXPECT_EQ(updates, before + (destroyerFirst ? 0 : 1));
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(handle);
        // The destroyer lasts 5 s and holds references to this round's locals, so it has to go
        // before they leave scope.
        TweenManager::Instance().Clear();
    }
}

// The scene may free a destroyed object between two ticks (here: swept at once); no tween of it, paused or
// playing, may touch it afterwards, not even once played again.
TEST_F(TweenTest, TweensOfAnObjectTheSceneFreesAreKilledBeforeItIsFreed) {
    struct Case {
        const char* name;
        bool pausedThenPlayed, valueTween;
    };
    const Case cases[] = {
        {"playing move", false, false},
        {"paused move played again", true, false},
        {"linked value tween", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& object = GameObject::Create("freed");
        int updates = 0;
        Tween& tween = c.valueTween ? Tween::Float(0, 1, 1, [](float) {}).SetLink(object)
                                    : Tween::Move(object.transform(), {5, 0, 0}, 1);
        tween.OnUpdate([&] { ++updates; });
        Ref<Tween> handle = tween;
        runtime.Advance(0.3f);
        if (c.pausedThenPlayed) handle->Pause();
        GameObject::Destroy(&object);
        // Frees the object now and not at the end of a frame. The tween is killed by this but not
        // yet deleted: the handle stays valid and inactive until the next ticks sweep it.
        runtime.scene().SweepDestroyed();
        ASSERT_TRUE(handle);
        EXPECT_FALSE(handle->IsActive());
        // Play must not revive a killed tween, because its target's memory is already gone.
        if (c.pausedThenPlayed) handle->Play();
        int before = updates;
        runtime.Advance(0.5f);  // ASan reports any read of the freed object
        EXPECT_EQ(updates, before);
        EXPECT_FALSE(handle);
    }
}

// Deactivating the object does not stop a linked tween, whereas the scheduler drops its delayed
// calls in that case. Here destruction is what ends the tween.
TEST_F(TweenTest, LinkedTweensKeepRunningOnAnInactiveObject) {
    auto& object = GameObject::Create("hidden");
    float value = 0;
    Tween::Float(0, 1, 0.5f, [&](float v) { value = v; }).SetLink(object);
    object.SetActive(false);
    runtime.Advance(1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, ARunningSequenceTakesNoMoreTweens) {
    MemoryLog log;
    Debug::SetStderrEnabled(false);
    auto& seq = Sequence::Create();
    seq.AppendInterval(1);
    // The sequence has to be under way before the Append below, since one that has not begun still
    // accepts tweens.
    runtime.Frames(2);
    float value = 0;
    // The refused tween is not lost: it stays with the manager and plays by itself, and the
    // sequence keeps its length of 1 s.
    seq.Append(Tween::Float(0, 1, 0.1f, [&](float v) { value = v; }));
    runtime.Advance(0.3f);
    EXPECT_EQ(value, 1.0f);  // played on its own
    EXPECT_FLOAT_EQ(seq.duration(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already playing"));
    Debug::SetStderrEnabled(true);
}

// A process ended by exit() in mid-frame (the window driver's display gone) still holds running tweens when
// its statics are torn down; the manager deletes them after the object table they live in, which must not
// be gone by then. A fresh process, so that the manager is made before the table, as in the game.
TEST(TweenAtExitTest, ExitingWithTweensRunningEndsCleanly) {
    // This style runs the test binary anew for the child process, so singletons made by earlier
    // tests are not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the destructors of statics in reverse order of construction, so the manager,
    // made first, is destroyed last. The tween is still running at that point, and the process
    // must end with code 0.
    EXPECT_EXIT(
        {
            TweenManager::Instance();
            Tween::Float(0, 1, 1, [](float) {});
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace

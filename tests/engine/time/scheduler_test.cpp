/*
 * Drives the scheduler through simulated frames to check when delayed calls and coroutine routines
 * run and what ends them. A test registers work on an owner object, moves time on through the
 * Runtime, then looks at counters the callbacks change. The scheduler is a singleton, so its count
 * covers whatever is registered at that moment.
 */
#include "engine/time/scheduler.h"

#include <gtest/gtest.h>

#include "engine/app/runtime.h"

using namespace engine;

namespace {

class SchedulerTest : public ::testing::Test {
  protected:
    Runtime runtime;
    Scheduler& scheduler = Scheduler::Instance();
};

// Loops without end, so it goes on until it is stopped or loses its owner. The counter is held by
// reference across the waits and must outlive the routine.
Routine CountTicks(int& ticks, float every) {
    for (;;) {
        co_await WaitForSeconds(every);
        ++ticks;
    }
}

TEST_F(SchedulerTest, DelayWithZeroRunsOnTheNextFrameNotAtOnce) {
    auto& owner = GameObject::Create("owner");
    int runs = 0;
    scheduler.Delay(owner, 0, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    runtime.Frame(Runtime::kFrame);
    EXPECT_EQ(runs, 1);
    runtime.Frames(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, DelayedCallDiesWithItsOwner) {
    struct Case {
        const char* name;
        void (*kill)(GameObject&);
    };
    // The third case turns the owner off and on between two frames: being active again must not
    // bring the call back. The fourth acts through the parent and leaves the owner's own flag
    // alone.
    const Case cases[] = {
        {"destroyed", [](GameObject& o) { GameObject::Destroy(&o); }},
        {"deactivated", [](GameObject& o) { o.SetActive(false); }},
        {"deactivated and back", [](GameObject& o) { o.SetActive(false), o.SetActive(true); }},
        {"parent deactivated", [](GameObject& o) { o.transform().parent()->gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = GameObject::Create("parent");
        auto& owner = GameObject::Create("owner", &parent.transform());
        bool ran = false;
        scheduler.Delay(owner, 0.1f, [&] { ran = true; });
        runtime.Frame(Runtime::kFrame);
        c.kill(owner);
        runtime.Advance(0.5f);
        EXPECT_FALSE(ran);
        GameObject::Destroy(&parent);
        runtime.Frame(Runtime::kFrame);
    }
}

TEST_F(SchedulerTest, RoutineRunsToFirstWaitAtOnceThenByTime) {
    auto& owner = GameObject::Create("owner");
    int ticks = 0;
    scheduler.Start(owner, CountTicks(ticks, 0.2f));
    EXPECT_EQ(ticks, 0);
    runtime.Advance(0.15f);
    EXPECT_EQ(ticks, 0);
    // The waits end near 0.2, 0.4 and 0.6 s. Time stands at 0.25 s after this step, so one tick,
    // and at 0.6 s after the next, so three.
    runtime.Advance(0.1f);
    EXPECT_EQ(ticks, 1);
    runtime.Advance(0.35f);
    EXPECT_EQ(ticks, 3);
}

TEST_F(SchedulerTest, ScaledWaitsStopAtTimeScaleZeroUnscaledOnesGoOn) {
    auto& owner = GameObject::Create("owner");
    bool scaled = false, unscaled = false;
    scheduler.Delay(owner, 0.1f, [&] { scaled = true; });
    scheduler.Delay(
        owner, 0.1f, [&] { unscaled = true; }, TimeBase::Unscaled);
    Time::SetTimeScale(0);
    runtime.Advance(0.5f);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(unscaled);
    Time::SetTimeScale(1);
    runtime.Advance(0.2f);
    EXPECT_TRUE(scaled);
}

TEST_F(SchedulerTest, StoppedRoutineNeverResumesAndDestroyedOwnerFreesIt) {
    auto& owner = GameObject::Create("owner");
    int ticks = 0;
    auto handle = scheduler.Start(owner, CountTicks(ticks, 0.05f));
    EXPECT_TRUE(scheduler.IsRunning(handle));
    scheduler.Stop(handle);
    runtime.Advance(0.3f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(scheduler.count(), 0u);

    scheduler.Start(owner, CountTicks(ticks, 0.05f));
    // No Stop this time: losing the owner must by itself take the routine out of the scheduler.
    GameObject::Destroy(&owner);
    runtime.Advance(0.3f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(scheduler.count(), 0u);
}

TEST_F(SchedulerTest, InactiveOwnerStartsNothing) {
    auto& owner = GameObject::Create("owner");
    owner.SetActive(false);
    int ticks = 0;
    // A refused start returns a handle that tests false.
    EXPECT_FALSE(scheduler.Start(owner, CountTicks(ticks, 0.05f)));
    EXPECT_EQ(scheduler.count(), 0u);
}

}  // namespace

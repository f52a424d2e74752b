/*
 * Checks the half-to-even rounding of TaskUtil and its delayed calls that belong to an owner
 * object. Rounding is a plain table of inputs and exact results. The delay tests share a fixture
 * whose Runtime is stepped by hand, and read the counters and flags set by the callbacks between
 * steps.
 */
#include "core/task_util.h"

#include <gtest/gtest.h>

#include "engine/app/runtime.h"

using namespace engine;
using pinwood::TaskUtil;

namespace {

TEST(TaskUtil, RoundTakesTheEvenNeighbourOfAnExactHalf) {
    struct Case {
        float value;
        int digits;
        float expected;
    };
    // 0.125 at 2 digits scales to exactly 12.5, a true tie, and goes to the even 12, while -0.375
    // gives -37.5 and goes to -38. A negative digit count rounds left of the point, so 1234.5 at
    // -1 becomes 1230.
    const Case cases[] = {
        {0.125f, 2, 0.12f}, {0.135f, 2, 0.14f},  // 13.5 is not exact in float: 13.500001 goes up
        {2.5f, 0, 2},       {3.5f, 0, 4},          {-2.5f, 0, -2},        {-3.5f, 0, -4},
        {0.5f, 0, 0},       {9.0f / 16, 2, 0.56f}, {16.0f / 9, 2, 1.78f}, {0.4f, 0, 0},
        {-0.6f, 0, -1},     {1234.5f, -1, 1230},   {1.0f, 3, 1},          {-0.375f, 2, -0.38f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.digits << " digits");
        EXPECT_EQ(TaskUtil::Round(c.value, c.digits), c.expected);
    }
}

class TaskUtilTest : public ::testing::Test {
  protected:
    Runtime runtime;
};

TEST_F(TaskUtilTest, DelayRunsOnGameTimeAndZeroWaitsForTheNextFrame) {
    auto& owner = GameObject::Create("owner");
    int now = 0, later = 0;
    TaskUtil::Delay(
        owner, [&] { ++now; }, 0);
    auto handle = TaskUtil::Delay(
        owner, [&] { ++later; }, 0.5f);
    EXPECT_TRUE(handle);
    // A zero delay must not run inside the Delay call itself.
    EXPECT_EQ(now, 0);
    runtime.Frame(Runtime::kFrame);
    EXPECT_EQ(now, 1);

    Time::SetTimeScale(0.5f);  // game time: 0.5 s takes a real second
    // 0.8 real seconds add 0.4 game seconds, still short of 0.5 with the frame before; 0.3 more
    // add 0.15 and pass it.
    runtime.Advance(0.8f);
    EXPECT_EQ(later, 0);
    runtime.Advance(0.3f);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(now, 1);
}

TEST_F(TaskUtilTest, DelayDiesWithItsOwner) {
    struct Case {
        const char* name;
        void (*kill)(GameObject&);
    };
    const Case cases[] = {
        {"destroyed", [](GameObject& o) { GameObject::Destroy(&o); }},
        {"deactivated", [](GameObject& o) { o.SetActive(false); }},
        {"deactivated and shown again", [](GameObject& o) { o.SetActive(false), o.SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& owner = GameObject::Create("owner");
        // Tells later whether the case destroyed the owner, when the plain reference could dangle.
        Ref<GameObject> alive(owner);
        bool ran = false;
        TaskUtil::Delay(
            owner, [&] { ran = true; }, 0.2f);
        runtime.Advance(0.1f);
        c.kill(owner);
        // Runs far past 0.2 s, so a delay merely postponed by the deactivation would show up too.
        runtime.Advance(0.5f);
        EXPECT_FALSE(ran);
        if (alive) GameObject::Destroy(alive.get());
        runtime.Frame(Runtime::kFrame);
    }
}

TEST_F(TaskUtilTest, DelayWithoutAnActionIsHarmless) {
    auto& owner = GameObject::Create("owner");
    TaskUtil::Delay(owner, {}, 0);
    runtime.Frames(2);
    EXPECT_EQ(Scheduler::Instance().count(), 0u);
}

}  // namespace

/*
 * Checks how work given to other threads brings its answer back to the main thread. Begin records
 * a piece of work, Done hands in a callback, and with a headless driver the next frame waits for
 * outstanding work, then runs the callbacks in the order the work began. The wait is limited by
 * the static HandOffs::cap. Without a driver nothing is recorded and the callback runs inside
 * Done.
 */
#include "engine/app/hand_offs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/headless_driver.h"
#include "engine/app/runtime.h"
#include "engine/log/debug_log.h"
#include "engine/time/time.h"

namespace {

using engine::HandOff;
using engine::HandOffs;
using namespace std::chrono_literals;

class HandOffsTest : public testing::Test {
  protected:
    // The cap and the Application settings are static, so a test that shortened the cap would
    // otherwise affect those after it.
    ~HandOffsTest() override {
        HandOffs::cap = 5000ms;
        engine::Application::Reset();
    }

    /// Hands `name` to a thread that answers after `work` of real time; the answer records the frame it ran
    /// in and whether that was the main thread.
    void HandOver(const std::string& name, std::chrono::milliseconds work) {
        // Begin runs on the calling thread, before the worker exists, so the order of the
        // hand-offs is the order of the HandOver calls.
        HandOff handOff = HandOffs::Begin(name);
        threads.emplace_back([this, name, work, handOff]() mutable {
            std::this_thread::sleep_for(work);
            // The callback touches the fixture without a lock, which works because the frame runs
            // it on the main thread while the worker only hands it in.
            handOff.Done([this, name] {
                answers.push_back(name + "@" + std::to_string(engine::Time::frameCount()));
                onMain = onMain && std::this_thread::get_id() == main;
            });
        });
    }

    engine::MemoryLog log;
    engine::Runtime runtime;
    std::vector<std::string> answers;
    // A jthread joins when destroyed. Members go in reverse order, so the workers have finished
    // before answers, runtime and log disappear.
    std::vector<std::jthread> threads;
    std::thread::id main = std::this_thread::get_id();
    bool onMain = true;
};

TEST_F(HandOffsTest, TheNextFrameWaitsForTheWorkAndTakesTheAnswersInHandOffOrder) {
    engine::HeadlessDriver driver;
    driver.Step();  // frame 1
    // Begun first but finished last: were answers taken as they arrive, "quick" would come before
    // "slow".
    HandOver("slow", 60ms);
    EXPECT_EQ(HandOffs::outstanding(), 1u);  // the quick one below may be back before it could be counted
    HandOver("quick", 0ms);
    driver.Step();
    // Both answers carry frame 2, so that step waited out the 60 ms and did not leave "slow" to
    // frame 3.
    EXPECT_EQ(answers, (std::vector<std::string>{"slow@2", "quick@2"}));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(HandOffs::outstanding(), 0u);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(HandOffsTest, WorkStillOutAfterTheCapIsNamedOnceAndNeverWaitedForAgain) {
    engine::HeadlessDriver driver;
    HandOffs::cap = 30ms;
    HandOff stuck = HandOffs::Begin("the stuck job");
    // The first frame waits out the 30 ms and warns; the other two must neither wait nor warn,
    // hence one entry.
    driver.Step(3);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.entries[0].text.find("the stuck job (due at 0.000 s) is not back after 30 ms"),
              std::string::npos)
        << log.entries[0].text;
    HandOffs::cap = 5000ms;  // a frame that waited for it again would take 5 s and log again
    auto before = std::chrono::steady_clock::now();
    driver.Step(2);
    // Even one more wait would last the full 5 s cap, so 4 s separates the two outcomes with room
    // for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 4s);
    EXPECT_EQ(log.entries.size(), 1u);
    stuck.Done([this] { answers.push_back("late answer"); });
    driver.Step();
    EXPECT_EQ(answers, std::vector<std::string>{"late answer"})
        << "a late answer still goes to the main thread";
}

TEST_F(HandOffsTest, WorkDroppedUnrunHoldsNoFrameUp) {
    engine::HeadlessDriver driver;
    // If the dropped work still counted as outstanding, this short cap would run out and leave a
    // warning in the log.
    HandOffs::cap = 30ms;
    { HandOff dropped = HandOffs::Begin("a job dropped at shutdown"); }
    driver.Step(2);
    EXPECT_EQ(HandOffs::outstanding(), 0u);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(HandOffsTest, WithoutAHeadlessDriverNothingIsRecordedAndAnswersGoAtOnce) {
    HandOff handOff = HandOffs::Begin("in a window");
    EXPECT_FALSE(handOff.out());
    EXPECT_EQ(HandOffs::outstanding(), 0u);
    bool answered = false;
    handOff.Done([&] { answered = true; });
    EXPECT_TRUE(answered);
}

TEST_F(HandOffsTest, AnAnswerHeldWhenTheDriverEndsIsDropped) {
    // An optional lets the driver be destroyed halfway through the test while the hand-off lives
    // on.
    std::optional<engine::HeadlessDriver> driver(std::in_place);
    HandOff handOff = HandOffs::Begin("work of a run that ends");
    driver.reset();
    bool answered = false;
    handOff.Done([&] { answered = true; });
    // Runs a frame after Done, so an answer merely queued for later would show up too.
    runtime.Frames(1);
    EXPECT_FALSE(answered);
}

TEST(WallClock, HeadlessItIsTheEpochPlusTheVirtualClock) {
    engine::Runtime runtime;
    engine::Application::SetHeadless(true);
    runtime.Advance(2.5f);
    auto seconds = std::chrono::duration<double>(engine::Application::wallClock().time_since_epoch()).count();
    EXPECT_NEAR(seconds, engine::Time::unscaledTime(), 1e-6);
    engine::Application::SetHeadless(false);
    // 24 x 365 x 50 hours is some fifty years past 1970. The system clock is beyond that, whereas
    // the virtual clock is only seconds past the epoch.
    EXPECT_GT(engine::Application::wallClock(),
              std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50)));
    engine::Application::Reset();
}

}  // namespace

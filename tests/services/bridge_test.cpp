/*
 * Checks that work handed to the bridge waits in queues and runs on the main thread when a frame
 * is stepped. Analytics events pass through one queue, which also waits for the analytics service
 * to be ready; plain actions pass through another, which any thread may fill. A test therefore
 * queues something, steps frames on the runtime and then looks at what arrived. The last tests
 * check which address a web page call hands to the application.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <thread>

#include "engine/app/application.h"
#include "engine/log/debug_log.h"
#include "engine/resources/resources.h"
#include "services/web_pages.h"
#include "services_fixture.h"

namespace servicestest {
namespace {

using engine::LogLevel;

class BridgeTest : public ServicesTest {};

TEST_F(BridgeTest, LevelEventsUseTwoDigits) {
    struct Case {
        int level;
        bool hint;
        const char* logLine;
        const char* event;
    };
    const Case cases[] = {
        {7, false, "Load Level 07", "LevelLoaded_07"},
        {1, false, "Load Level 01", "LevelLoaded_01"},
        {0, false, "Load Level 00", "LevelLoaded_00"},
        {10, false, "Load Level 10", "LevelLoaded_10"},
        {123, false, "Load Level 123", "LevelLoaded_123"},
        {0, true, "Hint Level 00", "Hint_00"},
        {9, true, "Hint Level 09", "Hint_09"},
        {80, true, "Hint Level 80", "Hint_80"},
    };
    // With the service ready from the start, one frame is enough to deliver each event below.
    analytics->ready = true;
    for (const Case& c : cases) {
        analytics->events.clear();
        c.hint ? bridge->SendEventShowHint(c.level) : bridge->SendEventLoadLevel(c.level);
        // The log line is there before any frame has run, while the event itself needs the next
        // frame. Two digits are a minimum: 7 becomes 07, but 123 stays whole.
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.logLine)) << c.logLine;
        runtime.Frames(1);
        EXPECT_EQ(analytics->Names(), std::vector<std::string>{c.event});
    }
}

TEST_F(BridgeTest, AnalyticsWaitInOrderUntilTheServiceIsReady) {
    bridge->SendEventToAnalytics("first");
    bridge->SendEventLoadLevel(3);
    bridge->SendEventToAnalytics("third");
    runtime.Frames(30);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(bridge->LogEventAnalyticsOnMainThread.size(), 3u);

    analytics->ready = true;
    runtime.Frames(1);
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"first", "LevelLoaded_03", "third"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "third"));
    EXPECT_TRUE(bridge->LogEventAnalyticsOnMainThread.empty());
}

TEST_F(BridgeTest, WithoutAnAnalyticsServiceEventsStayQueued) {
    // A missing service counts as one that is not ready: the event is kept and nothing is dropped.
    bridge->analytics.reset();
    bridge->SendEventToAnalytics("kept");
    runtime.Frames(10);
    EXPECT_FALSE(bridge->IsAnalyticsReady());
    EXPECT_EQ(bridge->LogEventAnalyticsOnMainThread.size(), 1u);
}

TEST_F(BridgeTest, ActionsEnqueuedByAnActionRunInTheSameFrame) {
    std::vector<int> ran;
    // The queue has to be drained until it is empty. Running only the actions present when the
    // frame began would leave just 1 in the list.
    bridge->ExecuteOnMainThread.Enqueue([&] {
        ran.push_back(1);
        bridge->ExecuteOnMainThread.Enqueue([&] {
            ran.push_back(2);
            bridge->ExecuteOnMainThread.Enqueue([&] { ran.push_back(3); });
        });
    });
    runtime.Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(BridgeTest, ActionsFromOtherThreadsRunOnTheMainThread) {
    const std::thread::id main = std::this_thread::get_id();
    // Plain ints suffice because the increments are expected on this thread alone; 4 workers with
    // 250 actions each make 1000.
    int onMain = 0, elsewhere = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                bridge->ExecuteOnMainThread.Enqueue(
                    [&] { ++(std::this_thread::get_id() == main ? onMain : elsewhere); });
        });
    }
    // Drain while the workers still enqueue, then once more after they are done.
    for (int frame = 0; frame < 200 && onMain < 1000; ++frame)
        runtime.Frames(1);
    // After the joins nothing can be enqueued any more, so a single frame must finish the rest,
    // even if the loop above used up its 200 frames early.
    for (auto& w : workers)
        w.join();
    runtime.Frames(1);
    EXPECT_EQ(onMain, 1000);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(BridgeTest, WebPagesOpenTheirConfiguredAddressesAndShippedPages) {
    bridge->OpenRate();
    EXPECT_EQ(engine::Application::lastOpenedURL(), "https://pinwood.example/store");
    // The terms and privacy pages ship with the game and open from the content folder.
    std::string content = std::filesystem::canonical(engine::Resources::root()).string();
    bridge->TermsOfService();
    EXPECT_EQ(engine::Application::lastOpenedURL(), "file://" + content + "/Pages/terms.html");
    bridge->PrivacyPolicy();
    EXPECT_EQ(engine::Application::lastOpenedURL(), "file://" + content + "/Pages/privacy.html");
}

TEST_F(BridgeTest, APageMissingFromTheContentIsRefused) {
    // Hides the fixture's log, so the warning must come from the call below.
    engine::MemoryLog log;
    EXPECT_FALSE(pinwood::WebPages::Open("Pages/nothing-here.html"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no such file"));
}

}  // namespace
}  // namespace servicestest

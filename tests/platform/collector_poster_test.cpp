#include "platform/cloud/collector_poster.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/log/debug_log.h"
#include "tests/support/loopback_server.h"

namespace {

TEST(CollectorPoster, OfflineItKeepsOnlyTheNewestUpToItsCapWithOneWarning) {
    engine::MemoryLog log;
    engine::Debug::SetStderrEnabled(false);
    platform::CollectorPoster::Settings settings;
    settings.queueCap = 3;
    settings.firstRetry = std::chrono::milliseconds(5000);
    std::string url = "http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::RefusedPort()) + "/c";
    {
        platform::CollectorPoster poster(url, settings, [](std::function<void()>) {});
        for (int i = 0; i < 8; ++i)
            poster.Enqueue("{\"n\":" + std::to_string(i) + "}");
        EXPECT_LE(poster.pending(), 4u);
        EXPECT_EQ(poster.delivered(), 0u);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "dropping the oldest"));
    engine::Debug::SetStderrEnabled(true);
}

// The poster's log lines, as the main thread would run them.
class Posts {
  public:
    platform::MainThreadPost post() {
        return [this](std::function<void()> f) {
            std::lock_guard lock(mutex_);
            posted_.push_back(std::move(f));
        };
    }
    void Run() {
        std::lock_guard lock(mutex_);
        for (auto& f : posted_)
            f();
        posted_.clear();
    }

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};

bool Within(std::chrono::seconds limit, const std::function<bool()>& done) {
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// A batch the collector refuses for good (a 4xx other than 408 and 429) is dropped with a warning, so later
// events are not held behind it; a failure that may pass (5xx, 408, 429) keeps the batch for a retry.
TEST(CollectorPoster, ABatchRefusedForGoodIsDroppedAndOthersAreRetried) {
    engine::MemoryLog log;
    engine::Debug::SetStderrEnabled(false);
    struct Case {
        int status;
        bool dropped;
    };
    for (const Case& c : {Case{400, true}, Case{404, true}, Case{413, true}, Case{408, false},
                          Case{429, false}, Case{503, false}}) {
        SCOPED_TRACE(c.status);
        testsupport::LoopbackServer server;
        server.Route("/c", testsupport::LoopbackServer::Reply().Status(c.status));
        platform::CollectorPoster::Settings settings;
        settings.batchSize = 2;
        settings.firstRetry = std::chrono::milliseconds(60000);  // a retry would come long after the test
        Posts posts;
        platform::CollectorPoster poster(server.Url("/c"), settings, posts.post());
        for (int i = 0; i < 4; ++i)
            poster.Enqueue("{\"n\":" + std::to_string(i) + "}");
        // The worker may take a first batch before every event is queued, so batches hold one or two.
        if (c.dropped) {
            EXPECT_TRUE(Within(std::chrono::seconds(20), [&] { return poster.pending() == 0; }));
        } else {
            EXPECT_TRUE(Within(std::chrono::seconds(20), [&] { return server.CountRequests("/c") == 1; }));
            EXPECT_EQ(poster.pending(), 4u) << "kept for the retry";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        posts.Run();
        size_t droppedEvents = 0, droppedLines = 0;
        for (const auto& entry : log.entries) {
            for (size_t size : {1, 2}) {
                if (entry.text.find("refused a batch of " + std::to_string(size) + " events (HTTP " +
                                    std::to_string(c.status) + "); dropped") == std::string::npos)
                    continue;
                droppedEvents += size;
                ++droppedLines;
            }
        }
        EXPECT_EQ(droppedEvents, c.dropped ? 4u : 0u);
        EXPECT_EQ(server.CountRequests("/c"), c.dropped ? static_cast<int>(droppedLines) : 1);
        log.entries.clear();
    }
    engine::Debug::SetStderrEnabled(true);
}

}  // namespace

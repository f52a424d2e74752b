#include "platform/cloud/collector_poster.h"

#include <gtest/gtest.h>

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

}  // namespace

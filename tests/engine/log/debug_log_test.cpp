#include "engine/log/debug_log.h"

#include <gtest/gtest.h>

using engine::Debug;
using engine::LogLevel;
using engine::MemoryLog;

TEST(DebugLog, SinksReceiveLinesWhileConnected) {
    Debug::SetStderrEnabled(false);
    std::vector<std::string> seen;
    {
        auto connection = Debug::AddSink([&](LogLevel, std::string_view text) { seen.emplace_back(text); });
        Debug::LogWarning("first");
    }
    Debug::LogError("second");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "first");
}

TEST(DebugLog, MemoryLogKeepsLevels) {
    Debug::SetStderrEnabled(false);
    MemoryLog log;
    Debug::Log("hello");
    Debug::LogError("bad thing at x");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad thing"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "bad thing"));
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
}

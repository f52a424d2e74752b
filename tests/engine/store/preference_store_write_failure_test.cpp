// A store whose writes start failing after it opened (a disk that fills, a file system that turns read-only)
// keeps what the game wrote in memory, reads it back, says so once for each kind of failure, and writes it
// all once writing works again. The failure is real: the process's file-size limit stops the database's files
// from growing, as a full disk does.

#include <gtest/gtest.h>

#include <string>

#include "engine/log/debug_log.h"
#include "engine/store/preference_store.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

using engine::Debug;
using engine::LogLevel;
using engine::MemoryLog;
using engine::PreferenceStore;
using testsupport::FullDisk;
using testsupport::TempDir;

namespace {

class PreferenceStoreWriteFailureTest : public testing::Test {
  protected:
    void SetUp() override { Debug::SetStderrEnabled(false); }
    void TearDown() override { Debug::SetStderrEnabled(true); }
    TempDir dir;
};

}  // namespace

TEST_F(PreferenceStoreWriteFailureTest, FailedWritesAreKeptReadBackAndSavedOnceWritingWorks) {
    MemoryLog log;
    {
        PreferenceStore store = PreferenceStore::OpenFile(dir.path());
        ASSERT_TRUE(store.SetInt("CurrentLevelKey", 4));
        ASSERT_TRUE(store.SetString("Gone", "soon"));
        EXPECT_FALSE(store.IsLosingProgress());
        {
            FullDisk full;
            // Enough writes that every one of them must grow a file.
            for (int level = 5; level <= 13; ++level)
                EXPECT_FALSE(store.SetInt("CurrentLevelKey", level)) << "the disk is full";
            EXPECT_FALSE(store.SetString("LevelPass", std::string(5000, 'p')));
            EXPECT_FALSE(store.SetFloat("Volume", 0.5f));
            EXPECT_FALSE(store.DeleteKey("Gone"));
            EXPECT_TRUE(store.HasUnsavedWrites());
            EXPECT_TRUE(store.IsLosingProgress()) << "the game shows the notice from the first failure";

            EXPECT_EQ(store.GetInt("CurrentLevelKey"), 13) << "reads return the kept value";
            EXPECT_EQ(store.GetString("LevelPass").size(), 5000u);
            EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.5f);
            EXPECT_FALSE(store.HasKey("Gone"));
            EXPECT_EQ(store.GetString("Gone", "none"), "none");
            EXPECT_EQ(store.GetString("CurrentLevelKey", "wrong type"), "wrong type");
            EXPECT_FALSE(store.Save()) << "the retry at quit fails while the disk is still full";

            int failureLines = 0;
            for (const MemoryLog::Entry& entry : log.entries)
                failureLines += entry.text.find("writing failed") != std::string::npos;
            EXPECT_EQ(failureLines, 1) << "one line for the kind of failure, not one per key";
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "the values are kept in memory"));
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        }
        EXPECT_TRUE(store.SetInt("Coins", 7)) << "the next write after the disk has room saves everything";
        EXPECT_FALSE(store.IsLosingProgress()) << "the notice goes away";
        EXPECT_TRUE(log.Contains(LogLevel::Info, "writes succeed again"));
    }
    PreferenceStore reopened = PreferenceStore::OpenFile(dir.path());
    EXPECT_EQ(reopened.GetInt("CurrentLevelKey"), 13);
    EXPECT_EQ(reopened.GetString("LevelPass").size(), 5000u);
    EXPECT_FLOAT_EQ(reopened.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(reopened.GetInt("Coins"), 7);
    EXPECT_FALSE(reopened.HasKey("Gone"));
}

TEST_F(PreferenceStoreWriteFailureTest, TheRetryAtQuitSavesWhatFailedEarlier) {
    {
        PreferenceStore store = PreferenceStore::OpenFile(dir.path());
        {
            FullDisk full;
            EXPECT_FALSE(store.SetString("LevelPass", std::string(8000, 'x')));
        }
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedWrites());
    }
    EXPECT_EQ(PreferenceStore::OpenFile(dir.path()).GetString("LevelPass").size(), 8000u);
}

/*
 * Checks the static Prefs calls and the process-wide store behind them. The fixture puts a fresh
 * in-memory store in place around a test, so no keys carry over; the file test swaps in a store on
 * a temporary folder and reads it back through a second one.
 */
#include "engine/store/prefs.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

using engine::PreferenceStore;
using engine::Prefs;

class PrefsTest : public testing::Test {
  protected:
    void SetUp() override { Prefs::OpenInMemory(); }
    void TearDown() override { Prefs::OpenInMemory(); }  // let go of any file before its folder is removed
};

TEST_F(PrefsTest, InMemoryStoreStartsEmptyEachTime) {
    EXPECT_FALSE(Prefs::Store().IsFileBacked());
    Prefs::SetInt("level", 4);
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("name", "wood");
    EXPECT_EQ(Prefs::GetInt("level"), 4);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("name"), "wood");
    // Opening in memory again replaces the store, so the values set above must be gone.
    Prefs::OpenInMemory();
    EXPECT_FALSE(Prefs::HasKey("level"));
    EXPECT_EQ(Prefs::GetString("name", "none"), "none");
}

TEST_F(PrefsTest, DeleteCallsReachTheStore) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, OpenWritesThroughToTheFile) {
    testsupport::TempDir dir;
    ASSERT_TRUE(Prefs::Open(dir.path()));
    Prefs::SetInt("level", 12);
    Prefs::Save();
    // A separate store reads the folder while Prefs still has its own open on it.
    EXPECT_EQ(PreferenceStore::OpenFile(dir.path()).GetInt("level"), 12);
    // Opening the same folder again sees what the previous store wrote.
    ASSERT_TRUE(Prefs::Open(dir.path()));
    EXPECT_EQ(Prefs::GetInt("level"), 12);
}

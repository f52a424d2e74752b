/*
 * Puts raw values into Prefs and checks how PrefCodec::GetNumberList reads them as a
 * dash-separated list of int32_t. Bad pieces are skipped, and the default text is decoded instead
 * when the key is missing, holds an integer or yields no number. A MemoryLog opened before the
 * read shows whether it warned.
 */
#include "core/pref_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/debug_log.h"
#include "engine/store/prefs.h"

using engine::LogLevel;
using engine::MemoryLog;
using engine::Prefs;
using pinwood::PrefCodec;

class PrefCodecTest : public testing::Test {
  protected:
    void SetUp() override { Prefs::OpenInMemory(); }
};

TEST_F(PrefCodecTest, BadPiecesOfAStoredListAreSkippedWithAWarning) {
    struct Case {
        std::string stored;
        std::vector<int32_t> expected;
    };
    // A dash is always a separator and never a sign, so "-5" is an empty piece followed by 5. A
    // leading plus or space spoils its piece: "+3-6" keeps only 6.
    const Case cases[] = {
        {"1--3", {1, 3}},
        {"4-", {4}},
        {"-5", {5}},
        {"2-x-4", {2, 4}},
        {"9-99999999999", {9}},  // beyond 32 bits
        {"+3-6", {6}},
        {" 7-8", {8}},
        {"a-b", {1}},  // nothing good: the default list
        {"-", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.stored + "\"");
        Prefs::SetString("LS_Level_Pass", c.stored);
        // A new log per case keeps an earlier warning from satisfying this one.
        MemoryLog log;
        EXPECT_EQ(PrefCodec::GetNumberList("LS_Level_Pass", "1"), c.expected);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"LS_Level_Pass\""));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"" + c.stored + "\""));
    }
}

TEST_F(PrefCodecTest, WellFormedListsReadWithoutWarnings) {
    MemoryLog log;
    Prefs::SetString("list", "0-3-12");
    EXPECT_EQ(PrefCodec::GetNumberList("list", "0"), (std::vector<int32_t>{0, 3, 12}));
    // A missing key is a normal state, so it must not warn.
    EXPECT_EQ(PrefCodec::GetNumberList("absent", "0"), std::vector<int32_t>{0});
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(PrefCodecTest, AListKeyHoldingAnIntegerReadsAsTheDefault) {
    Prefs::SetInt("LS_Level_Active", 5);
    MemoryLog log;
    EXPECT_EQ(PrefCodec::GetNumberList("LS_Level_Active", "1"), std::vector<int32_t>{1});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"LS_Level_Active\""));
}

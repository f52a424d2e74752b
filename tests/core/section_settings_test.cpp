/*
 * Checks the level numbers and switches of SectionSettings against the integers kept in an
 * in-memory Prefs. Values are written on one side and read on the other, which pins the key names
 * and the stored form. The current level also depends on another key: it takes the biggest play
 * level until it has a value of its own.
 */
#include "core/section_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/store/prefs.h"

using engine::Prefs;
using pinwood::SectionSettings;

class SectionSettingsTest : public testing::Test {
  protected:
    void SetUp() override { Prefs::OpenInMemory(); }
};

TEST_F(SectionSettingsTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(SectionSettings::TotalLevel, 80);
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 1);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 1);
    EXPECT_FALSE(SectionSettings::IsWinAll());
    EXPECT_TRUE(SectionSettings::SoundEnable());
    EXPECT_TRUE(SectionSettings::MusicEnable());
}

TEST_F(SectionSettingsTest, CurrentLevelFollowsBiggestPlayLevelUntilWritten) {
    // Only the biggest level is written, so CurrentLevel has no value of its own and follows it,
    // first to 7 and then to 9.
    Prefs::SetInt("BiggestPlayLevelKey", 7);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 7);
    SectionSettings::SetBiggestPlayLevel(9);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 9);

    // Once written, the current level stands alone: raising the biggest level to 12 leaves it at
    // 3.
    SectionSettings::SetCurrentLevel(3);
    SectionSettings::SetBiggestPlayLevel(12);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 3);
    EXPECT_EQ(Prefs::GetInt("CurrentLevelKey"), 3);
    EXPECT_EQ(Prefs::GetInt("BiggestPlayLevelKey"), 12);
}

TEST_F(SectionSettingsTest, LevelNumbersAreStoredUnchanged) {
    // Zero, a negative number and 200, which is above TotalLevel (80), must all come back without
    // clamping.
    for (int32_t level : {0, 200, -3}) {
        SCOPED_TRACE(level);
        SectionSettings::SetCurrentLevel(level);
        SectionSettings::SetBiggestPlayLevel(level);
        EXPECT_EQ(Prefs::GetInt("CurrentLevelKey"), level);
        EXPECT_EQ(SectionSettings::CurrentLevel(), level);
        EXPECT_EQ(SectionSettings::BiggestPlayLevel(), level);
    }
}

TEST_F(SectionSettingsTest, BooleansAreTrueExactlyWhenTheStoredIntegerIsOne) {
    struct Flag {
        const char* key;
        bool (*get)();
        void (*set)(bool);
    };
    const Flag flags[] = {
        {"WinAllKey", SectionSettings::IsWinAll, SectionSettings::SetIsWinAll},
        {"SoundKey", SectionSettings::SoundEnable, SectionSettings::SetSoundEnable},
        {"MusicKey", SectionSettings::MusicEnable, SectionSettings::SetMusicEnable},
    };
    // The values 2 and -1 show that the test is for exactly 1, not for any nonzero number.
    const std::pair<int32_t, bool> stored[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Flag& flag : flags) {
        for (auto [value, expected] : stored) {
            SCOPED_TRACE(std::string(flag.key) + " = " + std::to_string(value));
            Prefs::SetInt(flag.key, value);
            EXPECT_EQ(flag.get(), expected);
        }
        flag.set(true);
        // The fallback -9 is neither stored form, so a missing key cannot pass for a written 1 or
        // 0.
        EXPECT_EQ(Prefs::GetInt(flag.key, -9), 1);
        flag.set(false);
        EXPECT_EQ(Prefs::GetInt(flag.key, -9), 0);
    }
}

#include "ui/screen_trace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/trace.h"
#include "game/level.h"
#include "tests/support/screens_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/win_popup.h"

// The trace lines tests of the real window read: what the player sees and hears, and where to click.
class ScreenTraceTest : public screenstest::ScreensTest {
  protected:
    void TearDown() override {
        pinwood::Trace::Close();
        ScreensTest::TearDown();
    }
    std::vector<nlohmann::json> Lines() {
        std::ifstream in(dir.File("trace.jsonl"));
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    /// The first line of `kind` (and `name`), or null.
    nlohmann::json Find(const std::string& kind, const std::string& name = {}) {
        for (auto& line : Lines()) {
            if (line["ev"] == kind && (name.empty() || line.value("name", "") == name)) return line;
        }
        return nullptr;
    }
    testsupport::TempDir dir;
};

TEST_F(ScreenTraceTest, StartUpAndAWinTellWhatShowsSoundsAndWhereToClick) {
    ASSERT_TRUE(pinwood::Trace::Open(dir.File("trace.jsonl")));
    Start();
    ASSERT_FALSE(Find("screen", "GamePlay").is_null());
    nlohmann::json music = Find("music");
    ASSERT_FALSE(music.is_null());
    EXPECT_TRUE(music["name"] == "game_1" || music["name"] == "game_2");
    nlohmann::json points = Find("points");
    ASSERT_FALSE(points.is_null());
    EXPECT_EQ(points["screws"].size(), game->currentLevel->Screws.size());
    EXPECT_EQ(points["slots"].size(), game->currentLevel->Nodes.size());

    ui->HideUi();
    ui->winPopup->OnOpen();
    ASSERT_FALSE(Find("active", "HudTop").is_null());
    nlohmann::json popup = Find("active", "WinPopup");
    ASSERT_FALSE(popup.is_null());
    EXPECT_EQ(popup["active"], true);
    for (const char* button : {"ButtonNext", "ButtonReplay", "ButtonWinLevelList"})
        EXPECT_EQ(popup["buttons"][button].size(), 2u) << button;
    nlohmann::json jingle = Find("clip");
    ASSERT_FALSE(jingle.is_null());
    EXPECT_EQ(jingle["name"].get<std::string>().rfind("dialog_win_", 0), 0u);

    pinwood::SoundManager::PlayEffect("sfx_button_next");
    nlohmann::json effect = Find("sound", "sfx_button_next");
    ASSERT_FALSE(effect.is_null());
    EXPECT_EQ(effect["volume"], 1.0);
}

#include "core/screen_trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/trace.h"
#include "engine/store/prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/level.h"
#include "tests/support/screens_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/gif_popup.h"
#include "ui/rate_popup.h"
#include "ui/win_popup.h"

// The trace lines tests of the real window read: what the player sees and hears, and where to click.
class ScreenTraceTest : public screenstest::ScreensTest {
  protected:
    // The trace is process-wide, so it is closed here rather than left open for the next test;
    // `dir` is destroyed only after this has run.
    void TearDown() override {
        pinwood::Trace::Close();
        ScreensTest::TearDown();
    }
    // Rereads the whole file, so each call also sees lines written since the last one. A malformed
    // line makes the parser throw, which fails the test; a file that cannot be opened gives an
    // empty list.
    std::vector<nlohmann::json> Lines() {
        std::ifstream in(dir.File("trace.jsonl"));
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    /// The last line of `kind` and `name`, or null.
    nlohmann::json Last(const std::string& kind, const std::string& name) {
        nlohmann::json found;
        for (auto& line : Lines()) {
            // Keeps overwriting `found`, so the newest match wins. Lines without a `name` count as
            // having an empty one instead of throwing.
            if (line["ev"] == kind && line.value("name", "") == name) found = line;
        }
        return found;
    }
    /// The first line of `kind` (and `name`), or null.
    nlohmann::json Find(const std::string& kind, const std::string& name = {}) {
        for (auto& line : Lines()) {
            // An empty `name` matches every line of the kind, as the lookups for `music` and
            // `points` need.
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
    // Each button has an [x, y] pair. A missing button reads as null, whose size is 0, so it fails
    // here by name.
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

// A popup opens at scale 0, so its `active` line has every button inside the panel at the panel's middle;
// once grown, a `ready` line tells where they really are. The rate button appears later, on four stars.
TEST_F(ScreenTraceTest, AGrownPopupTellsWhereItsButtonsAreAtFullSize) {
    ASSERT_TRUE(pinwood::Trace::Open(dir.File("trace.jsonl")));
    Start();
    struct Case {
        std::string popup;
        std::function<void()> open;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {"GifPopup", [&] { ui->gifPopup->OnOpen(); }, {"ButtonGifTake"}},
        {"RatePopup", [&] { ui->ratePopup->OnOpen(); }, {"RateStar1", "RateStar5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        c.open();
        nlohmann::json opened = Last("active", c.popup);
        ASSERT_FALSE(opened.is_null());
        // Growing takes time, so no `ready` line may exist straight after opening.
        EXPECT_TRUE(Last("ready", c.popup).is_null());
        runtime.Advance(1.0f);
        nlohmann::json ready = Last("ready", c.popup);
        ASSERT_FALSE(ready.is_null());
        for (const std::string& name : c.buttons) {
            engine::GameObject* button = engine::GameObject::Find(name);
            ASSERT_NE(button, nullptr) << name;
            engine::Vec2 at = engine::RectTransform::Of(*button).ScreenBounds().center();
            // The trace holds rounded centres: a button centred at (412.6, 300.2) is expected as
            // [413, 300].
            EXPECT_EQ(ready["buttons"][name], nlohmann::json({std::round(at.x), std::round(at.y)})) << name;
        }
        // The first button listed for a case must lie off the panel's middle, or both lines would
        // give the same point.
        EXPECT_NE(ready["buttons"][c.buttons.front()], opened["buttons"][c.buttons.front()]);
    }

    ui->ratePopup->ChangRate(5);
    // No time passes after the fifth star, so the new line must come from the call itself. Last is
    // needed because the loop already left an older `ready` line for this popup.
    nlohmann::json rate = Last("ready", "RatePopup");
    ASSERT_TRUE(rate["buttons"].contains("ButtonRate"));
    engine::Vec2 at = engine::RectTransform::Of(ui->ratePopup->btnRate->gameObject()).ScreenBounds().center();
    EXPECT_EQ(rate["buttons"]["ButtonRate"], nlohmann::json({std::round(at.x), std::round(at.y)}));
}

// The trace follows the store: a win's line comes once the store holds the next level, and says so when the
// store could not keep it (here a data folder that cannot be written); a written store adds nothing.
TEST_F(ScreenTraceTest, AWinThatTheStoreCouldNotKeepSaysSo) {
    ASSERT_TRUE(pinwood::Trace::Open(dir.File("trace.jsonl")));
    Start();
    game->DOWin();
    nlohmann::json kept = Find("win");
    ASSERT_FALSE(kept.is_null());
    EXPECT_FALSE(kept.contains("saved"));

    std::ofstream(dir.File("occupied")) << "a file where the data folder should be";
    engine::Prefs::Open(dir.File("occupied"));
    game->LoadLevel(game->currentLevelID, false);
    game->DOWin();
    nlohmann::json lost;
    for (auto& line : Lines())
        if (line["ev"] == "win") lost = line;
    ASSERT_FALSE(lost.is_null());
    EXPECT_EQ(lost["saved"], false);
    engine::Prefs::OpenInMemory();
}

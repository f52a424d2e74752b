// Where the game calls the bridge: each level load (not a reload) sends its event, the policy button opens
// the privacy page and the rate button the store page.

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/log/debug_log.h"
#include "services/bridge.h"
#include "tests/support/screens_fixture.h"
#include "ui/rate_popup.h"

namespace servicestest {
namespace {

class BridgeCallsTest : public screenstest::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        engine::Application::SetHeadless(true);
    }
    int Lines(std::string_view text) const {
        return static_cast<int>(std::count_if(log.entries.begin(), log.entries.end(),
                                              [&](const auto& e) { return e.text == text; }));
    }
    engine::MemoryLog log;
};

TEST_F(BridgeCallsTest, ALevelLoadSendsItsEventAndAReloadDoesNot) {
    Start();
    EXPECT_EQ(Lines("Load Level 01"), 1);
    auto* bridge = pinwood::Bridge::Instance();
    EXPECT_EQ(bridge->LogEventAnalyticsOnMainThread.size(), 1u)
        << "held until the analytics service is ready";
    game->ReloadLevel();
    runtime.Advance(0.5f);
    EXPECT_EQ(Lines("Load Level 01"), 1);
    game->currentLevelID = 12;  // the event reports the current level, as the next or a picked level sets it
    game->LoadLevel(12, false);
    runtime.Frames(1);
    EXPECT_EQ(Lines("Load Level 12"), 1);
}

TEST_F(BridgeCallsTest, PolicyAndRateOpenTheirPages) {
    Start();
    ui->OnPolicyButtonClick();
    EXPECT_TRUE(engine::Application::lastOpenedURL().ends_with("/Pages/privacy.html"));
    ASSERT_TRUE(ui->ratePopup);
    ui->ratePopup->OnRateButtonClick();
    EXPECT_EQ(engine::Application::lastOpenedURL(), "https://pinwood.example/store");
}

}  // namespace
}  // namespace servicestest

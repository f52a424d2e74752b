// The video overlay over the real game screen: it keeps taps from the HUD and the board, ducks the music,
// and its close button skips the video.

#include "platform/ads/ad_video_overlay.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "platform/ads/ad_behaviour.h"
#include "services/ads_manager.h"
#include "services/bridge.h"
#include "services/no_video_notice.h"
#include "tests/support/screens_fixture.h"

namespace servicestest {
namespace {

class AdVideoOverlayTest : public screenstest::ScreensTest {
  protected:
    void TearDown() override {
        platform::AdBehaviour::ClearOverrides();
        ScreensTest::TearDown();
    }
    void Tap(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        engine::Vec2 at = engine::RectTransform::Of(*object).ScreenBounds().center();
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
        runtime.Frames(1);
    }
    /// Starts the game screen and a video on it, with the networks loaded.
    void ShowVideo() {
        Start();
        pinwood::AdsManager::Instance();
        runtime.Advance(2);
        pinwood::Bridge::Instance()->ShowRewardedAd([this] { ++paid; });
        runtime.Frames(3);
        ASSERT_NE(platform::AdVideoOverlay::Showing(), nullptr);
    }
    int paid = 0;
};

TEST_F(AdVideoOverlayTest, TapsDoNotReachTheHudBeneath) {
    ShowVideo();
    Tap("ButtonSettings");
    runtime.Advance(0.5f);
    EXPECT_FALSE(ui->settingGroupShowing);
    EXPECT_EQ(Effects("sfx_btn_setting_show"), 0);
}

TEST_F(AdVideoOverlayTest, TheMusicDucksWhileTheVideoShows) {
    ShowVideo();
    ASSERT_TRUE(sounds->backgroundSound);
    EXPECT_LE(sounds->backgroundSound->volume(), pinwood::AdsManager::kDuckedMusicVolume);
    runtime.Advance(6);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(platform::AdVideoOverlay::Showing(), nullptr);
    EXPECT_EQ(sounds->backgroundSound->volume(), sounds->volSound);
}

TEST_F(AdVideoOverlayTest, BackClosesTheVideoFirst) {
    ShowVideo();
    EXPECT_TRUE(ui->OnBack());
    runtime.Advance(6);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(platform::AdVideoOverlay::Showing(), nullptr);
    EXPECT_EQ(ui->uiState, pinwood::UIState::GamePlay) << "the screen beneath stays";
}

TEST_F(AdVideoOverlayTest, TheCloseButtonSkipsTheVideo) {
    ShowVideo();
    Tap("ButtonCloseVideo");
    runtime.Advance(6);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(platform::AdVideoOverlay::Showing(), nullptr);
    EXPECT_FALSE(pinwood::AdsManager::Instance()->isShowingVideo());
    // The next request is served by the video loaded after the skip.
    pinwood::Bridge::Instance()->ShowRewardedAd([this] { ++paid; });
    runtime.Advance(6);
    EXPECT_EQ(paid, 1);
}

// A video button whose request finds no video, or whose video the viewer closed early, must not look dead: a
// notice says why nothing came, for a moment, and lets taps through.
struct NoticeCase {
    const char* behaviour;
    const char* told;
};

class NoVideoNoticeTest : public AdVideoOverlayTest, public testing::WithParamInterface<NoticeCase> {};

TEST_P(NoVideoNoticeTest, TheRewardButtonTellsThePlayerWhenNoVideoCame) {
    platform::AdBehaviour::SetOverride(*platform::AdBehaviour::Parse(GetParam().behaviour));
    Start();
    pinwood::AdsManager::Instance();
    runtime.Advance(2);
    Tap("ButtonRewardItem");
    runtime.Advance(1.5f);  // past the press effect and, for skip, the viewer's close
    ASSERT_NE(pinwood::NoVideoNotice::Showing(), nullptr);
    EXPECT_EQ(pinwood::NoVideoNotice::Showing()->text(), GetParam().told);
    Tap("ButtonSettings");
    runtime.Advance(0.5f);
    EXPECT_TRUE(ui->settingGroupShowing) << "taps go through the notice";
    runtime.Advance(pinwood::NoVideoNotice::kSeconds);
    EXPECT_EQ(pinwood::NoVideoNotice::Showing(), nullptr);
    EXPECT_EQ(paid, 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, NoVideoNoticeTest,
                         testing::Values(NoticeCase{"nofill", pinwood::NoVideoNotice::kText},
                                         NoticeCase{"skip", pinwood::NoVideoNotice::kClosedEarly}),
                         [](const auto& info) { return std::string(info.param.behaviour); });

}  // namespace
}  // namespace servicestest

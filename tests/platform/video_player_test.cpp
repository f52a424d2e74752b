#include "platform/video/video_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/app/runtime.h"
#include "engine/log/debug_log.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "tests/support/temp_dir.h"

namespace {

struct PlayerRun {
    PlayerRun() {
        engine::Debug::SetStderrEnabled(false);
        auto& object = engine::GameObject::Create("Player");
        player = &object.AddComponent<platform::VideoPlayer>();
        player->targetTexture = engine::Texture::FromPixels(32, 18, std::vector<uint8_t>(32 * 18 * 4, 0));
    }
    ~PlayerRun() { engine::Debug::SetStderrEnabled(true); }
    /// Frames until `done` or two seconds of real time.
    bool Until(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            runtime.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    engine::MemoryLog log;
    engine::Runtime runtime;
    platform::VideoPlayer* player = nullptr;
};

TEST(VideoPlayer, PlaysIntoTheTextureAndLoops) {
    PlayerRun run;
    run.player->url = (engine::Resources::root() / "CrossAds/promo_2.mp4").string();
    run.player->Play();
    uint64_t before = run.player->targetTexture->pixelsVersion();
    ASSERT_TRUE(run.Until([&] { return run.player->framesShown() > 45; }));
    EXPECT_TRUE(run.player->isPlaying());
    EXPECT_GT(run.player->targetTexture->pixelsVersion(), before);
}

TEST(VideoPlayer, AFileThatIsNotAVideoStopsWithAWarning) {
    testsupport::TempDir dir;
    std::ofstream(dir.File("cache5.mp4")) << "not a video";
    PlayerRun run;
    run.player->url = dir.File("cache5.mp4");
    run.player->Play();
    ASSERT_TRUE(run.Until([&] { return !run.player->isPlaying(); }));
    EXPECT_EQ(run.player->framesShown(), 0);
    EXPECT_TRUE(run.log.Contains(engine::LogLevel::Warning, "does not play"));
}

}  // namespace

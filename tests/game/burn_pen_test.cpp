// The burning-pen piece: shown for a second of real time, even with the game paused, then hidden and
// reporting once.

#include "game/burn_pen.h"

#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/time/time.h"

namespace {

TEST(BurnPen, BurnsForASecondOfRealTimeThenHidesAndReports) {
    engine::Runtime runtime;
    auto& object = engine::GameObject::Create("pen");
    auto& pen = object.AddComponent<pinwood::BurnPen>();
    auto& effectObject = engine::GameObject::Create("flame", &object.transform());
    pen.particle = effectObject.AddComponent<engine::ParticleSystem>();
    object.SetActive(false);
    engine::Time::SetTimeScale(0);
    int reported = 0;
    pen.StartBurn([&] { ++reported; });
    EXPECT_TRUE(object.activeSelf());
    EXPECT_TRUE(pen.particle->isPlaying());
    runtime.Advance(0.9f);
    EXPECT_EQ(reported, 0);
    runtime.Advance(0.2f);
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(object.activeSelf());
    engine::Time::SetTimeScale(1);

    pen.StartBurn(nullptr);  // no callback: only the hide
    pen.OnAnimationComplete();
    EXPECT_FALSE(object.activeSelf());
}

}  // namespace

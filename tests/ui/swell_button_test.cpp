/*
 * Checks how the two kinds of swelling button answer a tap: sound at once, growth and shrinking,
 * then the click, with further taps dropped meanwhile. Make builds a button whose clicks go into
 * `log`, Tap calls its pointer handler directly, and the tests move time by hand through
 * `runtime`. Sounds are counted from the audio events the driver records, so both counts are
 * totals since the test began.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/sound_manager.h"
#include "engine/app/headless_driver.h"
#include "engine/app/runtime.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "ui/base_button.h"
#include "ui/button_effect.h"

using pinwood::BaseButton;
using pinwood::ButtonEffect;
using pinwood::SwellButton;

class SwellButtonTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        auto& object = engine::GameObject::Create("SoundManager");
        auto& effects = object.AddComponent<engine::AudioSource>();
        object.AddComponent<pinwood::SoundManager>().audioSource = effects;
    }
    // The time scale is global, so a pause set by one test must not reach the next.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    template <class T>
    T& Make() {
        auto& object = engine::GameObject::Create("Button");
        // Starting from 0.8 instead of 1 shows that the swell is relative to the button's own
        // scale.
        object.transform().SetLocalScale({0.8f, 0.8f, 1});
        auto& button = object.AddComponent<T>();
        button.onClick.AddListener([this] { log.push_back("click"); });
        return button;
    }
    void Tap(SwellButton& button) { button.OnPointerClick({}); }
    int Sounds(const std::string& name) {
        auto& events = driver.audio().events;
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const engine::AudioEvent& e) {
            return e.kind == engine::AudioEvent::Kind::OneShot && e.clip == name;
        }));
    }
    // Counts only "click" entries, so a test may log other words beside them.
    int Clicks() { return static_cast<int>(std::count(log.begin(), log.end(), "click")); }

    engine::Runtime runtime;
    engine::HeadlessDriver driver;
    std::vector<std::string> log;
};

TEST_F(SwellButtonTest, TheTwoKinds) {
    struct Kind {
        SwellButton* button;
        float seconds;
        engine::TimeBase base;
        const char* sound;
        engine::Selectable::Transition transition;
    } kinds[] = {
        {&Make<BaseButton>(), 0.1f, engine::TimeBase::Unscaled, "sfx_button",
         engine::Selectable::Transition::None},
        {&Make<ButtonEffect>(), 0.05f, engine::TimeBase::Scaled, "sfx_ui_select",
         engine::Selectable::Transition::ColorTint},
    };
    for (const Kind& k : kinds) {
        EXPECT_FLOAT_EQ(k.button->swellSeconds(), k.seconds);
        EXPECT_EQ(k.button->timeBase(), k.base);
        EXPECT_EQ(k.button->clickSound(), k.sound);
        EXPECT_EQ(k.button->transition, k.transition);
        EXPECT_FLOAT_EQ(k.button->percentScale, 110);
        EXPECT_TRUE(k.button->isEffect);
        EXPECT_TRUE(k.button->isSound);
    }
}

TEST_F(SwellButtonTest, TapsDuringTheSwellAreDroppedAndTheScaleComesBackExactly) {
    auto& button = Make<BaseButton>();
    Tap(button);
    Tap(button);
    EXPECT_TRUE(button.isAnimRun);
    EXPECT_EQ(Sounds("sfx_button"), 1);
    EXPECT_EQ(Clicks(), 0);
    // One swellSeconds brings the peak: 0.8 * 110 / 100 = 0.88. The swell takes z from 1 towards 0
    // as well, and the tolerances leave room for frame steps.
    runtime.Advance(0.1f);
    engine::Vec3 swollen = button.transform().localScale();
    EXPECT_NEAR(swollen.x, 0.88f, 0.01f);
    EXPECT_NEAR(swollen.z, 0.0f, 0.05f);
    Tap(button);
    // Shrinking takes another 0.1 s, so 0.25 s in total is past the end. The single click shows
    // that the tap made at the peak was not queued either.
    runtime.Advance(0.15f);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Sounds("sfx_button"), 1);
    EXPECT_FALSE(button.isAnimRun);
    EXPECT_EQ(button.transform().localScale(), (engine::Vec3{0.8f, 0.8f, 1}));
}

TEST_F(SwellButtonTest, NotInteractableSwellsAndSoundsButDoesNotClick) {
    auto& button = Make<ButtonEffect>();
    button.interactable = false;
    Tap(button);
    // This kind needs 0.05 s each way, so after 0.2 s a click would have come, not merely be late.
    runtime.Advance(0.2f);
    EXPECT_EQ(Sounds("sfx_ui_select"), 1);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_FALSE(button.isAnimRun);
}

TEST_F(SwellButtonTest, WithoutTheEffectTheClickComesFirstInTheSameFrame) {
    auto& button = Make<BaseButton>();
    button.isEffect = false;
    // Listeners run in the order added, so this one logs after the "click" from Make. It samples
    // the sound count during the click, before the button plays anything.
    button.onClick.AddListener(
        [this] { log.push_back(Sounds("sfx_button") == 0 ? "before sound" : "after"); });
    Tap(button);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "before sound"}));
    EXPECT_EQ(Sounds("sfx_button"), 1);

    // The second tap still clicks but leaves the sound total at 1; its "after" entry is not
    // counted by Clicks.
    button.isSound = false;
    Tap(button);
    EXPECT_EQ(Sounds("sfx_button"), 1);
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(SwellButtonTest, OnlyTheBaseButtonMovesWhileTheGameIsPaused) {
    auto& base = Make<BaseButton>();
    auto& effect = Make<ButtonEffect>();
    engine::Time::SetTimeScale(0);
    Tap(base);
    Tap(effect);
    // The base button runs on unscaled time and finishes in 0.2 s, giving the one click. The other
    // runs on scaled time, so it stays at its starting scale with its animation pending.
    runtime.Advance(0.5f);
    EXPECT_FALSE(base.isAnimRun);
    EXPECT_TRUE(effect.isAnimRun);
    EXPECT_EQ(effect.transform().localScale(), (engine::Vec3{0.8f, 0.8f, 1}));
    EXPECT_EQ(Clicks(), 1);
    engine::Time::SetTimeScale(1);
    // The held swell resumes without a new tap and needs 0.1 s of game time to deliver its click.
    runtime.Advance(0.15f);
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(effect.transform().localScale(), (engine::Vec3{0.8f, 0.8f, 1}));
}

// Seeded random taps on screws, slots and empty board for every level, from one to nine frames apart (a quick
// finger lands a second tap while a screw is still on its way): no crash, no sanitizer report, and the
// board's invariants hold after every frame.

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/app/random.h"
#include "engine/resources/resources.h"
#include "game/board_invariants.h"

using namespace pinwood;

class Monkey : public testsupport::BoardTest, public ::testing::WithParamInterface<int> {};

TEST_P(Monkey, InvariantsHoldUnderRandomTaps) {
    int n = GetParam();
    engine::Resources::SetRoot("content");
    controller->LoadLevel(n, false);
    ASSERT_TRUE(controller->currentLevel) << "level " << n;
    engine::Random::Seed(4242 + n);
    std::mt19937 taps(77 + n);  // the taps' own generator, so the game's draws stay the game's
    constexpr int kFrames = 60 * 60;
    constexpr unsigned kLongestGap = 9;
    int nextTap = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        Level* level = controller->currentLevel.get();
        if (!level) break;
        if (frame == nextTap) {
            nextTap = frame + 1 + static_cast<int>(taps() % kLongestGap);
            int pick = static_cast<int>(taps() % 3);
            if (pick == 0 && !level->Screws.empty()) {
                Tap(*level->Screws[taps() % level->Screws.size()]);
            } else if (pick == 1) {
                Tap(*level->Nodes[taps() % level->Nodes.size()]);
            } else {
                engine::Vec2 at{static_cast<float>(taps() % 1080), static_cast<float>(taps() % 1920)};
                engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
                engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
                Frames(1);
            }
        } else {
            Frames(1);
        }
        // A won level is loaded again, so the monkey keeps playing.
        if (controller->currentState == GameController::State::Waiting) controller->LoadLevel(n, true);
        if (Level* l = controller->currentLevel.get()) {
            auto broken = BoardInvariants::Check(*l);
            ASSERT_TRUE(broken.empty()) << "level " << n << " frame " << frame << ": " << broken.front();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Monkey, ::testing::Range(1, 11));

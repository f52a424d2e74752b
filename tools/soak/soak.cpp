#include "soak.h"

#include <malloc.h>

#include "app/game_scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/board_invariants.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/node.h"
#include "game/screw.h"
#include "platform/ads/ad_behaviour.h"
#include "ui/ui_controller.h"

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's own count of live heap bytes (its malloc statistics stand in for the C library's).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace pinwood {
namespace {

constexpr engine::Vec2 kScreen{1080, 1920};
constexpr int kLongestGap = 30;
constexpr int kSettleFrames = 60;  // caches warm, the first pose played

}  // namespace

Soak::Soak(uint32_t seed) : seed_(seed), taps_(seed) {
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = seed});
    driver_ = std::make_unique<engine::HeadlessDriver>(kScreen);
    controller_ = &GameScene::Build();
    runtime_->Frame(engine::Runtime::kFrame);
}

Soak::~Soak() {
    driver_.reset();
    runtime_.reset();
}

size_t Soak::HeapBytes() {
#ifdef __SANITIZE_ADDRESS__
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Back to level n's board the way a player would get there: the level set, the game screen opened.
void Soak::Return(int n) {
    controller_->ChangeLevel(n);
    if (UIController* ui = UIController::Instance()) ui->OpenGamePlay();
}

Soak::Result Soak::Play(int n, int frames) {
    Result result;
    taps_.seed(seed_ + static_cast<uint32_t>(n));  // each level its own taps, whichever level a run starts at
    Return(n);
    engine::Camera* camera = engine::Camera::main();
    int quiet = 0;  // frames since the board was last on the screen
    while (result.frames < frames && result.broken.empty()) {
        int gap = 1 + static_cast<int>(taps_() % kLongestGap);
        Level* level = controller_->currentLevel.get();
        engine::Vec2 at{static_cast<float>(taps_() % static_cast<unsigned>(kScreen.x)),
                        static_cast<float>(taps_() % static_cast<unsigned>(kScreen.y))};
        unsigned pick = taps_() % 4;
        if (level && camera && pick == 0 && !level->Screws.empty()) {
            if (Screw* screw = level->Screws[taps_() % level->Screws.size()].get())
                at = camera->WorldToScreenPoint(screw->transform().position().xy());
        } else if (level && camera && pick == 1 && !level->Nodes.empty()) {
            if (Node* node = level->Nodes[taps_() % level->Nodes.size()].get())
                at = camera->WorldToScreenPoint(node->transform().position().xy());
        }
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
        ++result.taps;
        // Now and then the videos the taps ask for start to behave otherwise: paid, skipped, not filled,
        // failing a few loads, or answering late from another thread.
        if (taps_() % 40 == 0) {
            using Kind = platform::AdBehaviour::Kind;
            constexpr Kind kKinds[] = {Kind::Fill, Kind::Skip, Kind::NoFill, Kind::Fail, Kind::Late};
            platform::AdBehaviour::SetOverride({kKinds[taps_() % 5], static_cast<int>(taps_() % 4)});
            ++result.videoChanges;
        }
        for (int i = 0; i < gap && result.frames < frames; ++i, ++result.frames) {
            GameController::State before = controller_->currentState;
            runtime_->Frame(engine::Runtime::kFrame);
            if (before == GameController::State::Playing &&
                controller_->currentState == GameController::State::Waiting && controller_->currentLevel)
                ++result.wins;
            if (Level* l = controller_->currentLevel.get()) {
                if (auto broken = BoardInvariants::Check(*l); !broken.empty()) {
                    result.broken = "frame " + std::to_string(result.frames) + ": " + broken.front();
                    break;
                }
            }
            if (result.frames == kSettleFrames) result.heapAfterLoad = HeapBytes();
            bool away = !controller_->currentLevel || controller_->currentLevelID != n;
            quiet = away ? quiet + 1 : 0;
        }
        // Two seconds off the board (another screen, a popup's next level): back to level n.
        if (quiet > 120) {
            Return(n);
            quiet = 0;
            ++result.returns;
        }
    }
    result.heapAtEnd = HeapBytes();
    if (result.frames <= kSettleFrames) result.heapAfterLoad = result.heapAtEnd;
    return result;
}

}  // namespace pinwood

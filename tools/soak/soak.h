#pragma once
// The game's whole scene headless on the virtual clock, played by seeded random taps for a long time: taps
// on screws, slots and anywhere on the screen (buttons and popups included), one to thirty frames apart.
// After every frame the board's invariants must hold; a player who wandered off to another screen or level is
// brought back. The process's heap is sampled after each level's first load, so growth shows.

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/app/headless_driver.h"
#include "engine/app/runtime.h"

namespace pinwood {

class GameController;

class Soak {
  public:
    struct Result {
        int frames = 0, taps = 0, wins = 0, returns = 0, videoChanges = 0;
        size_t heapAfterLoad = 0, heapAtEnd = 0;  ///< bytes, a second after the load and at the end
        std::string broken;                       ///< the first broken invariant, empty when none
    };

    explicit Soak(uint32_t seed);
    ~Soak();

    /// Plays level `n` for `frames` frames, its taps drawn from the seed and `n`.
    Result Play(int n, int frames);
    /// Bytes the heap holds now (the sanitizer's count in the sanitizer build).
    static size_t HeapBytes();

  private:
    void Return(int n);

    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    GameController* controller_ = nullptr;
    uint32_t seed_;
    std::mt19937 taps_;
};

}  // namespace pinwood

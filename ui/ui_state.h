#pragma once
// The three screens of the game.

#include <cstdint>

namespace pinwood {

enum class UIState : int32_t { GamePlay = 0, MainMenu = 1, SelectLevel = 2, Workshop = 3 };

const char* UIStateName(UIState state);

}  // namespace pinwood

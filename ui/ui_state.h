#pragma once
// The screens of the game.

#include <cstdint>

namespace pinwood {

enum class UIState : int32_t { GamePlay = 0, MainMenu = 1, SelectLevel = 2, Workshop = 3, Editor = 4 };

const char* UIStateName(UIState state);

}  // namespace pinwood

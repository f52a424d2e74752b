#pragma once
// The keys the game reads besides the pointer: the desktop's stand-ins for swiping through long lists, and
// the keys that move the focus ring and tap what it rings (a gamepad's d-pad and A button read as the same).

namespace engine {

enum class KeyCode { PageUp, PageDown, Left, Right, Up, Down, Next, Previous, Press };

}  // namespace engine

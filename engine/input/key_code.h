#pragma once
// The keys the game reads besides the pointer: the desktop's stand-ins for swiping through long lists.

namespace engine {

enum class KeyCode { PageUp, PageDown };

}  // namespace engine

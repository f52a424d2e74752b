#pragma once
// The rules that tie the board's pieces together, checked as a whole: tests, the level checker and debug
// builds call it at any frame. An empty list means the board is sound.

#include <string>
#include <vector>

namespace pinwood {

class Level;
struct LevelData;

class BoardInvariants {
  public:
    /// Every broken rule, one line each, naming the pieces.
    static std::vector<std::string> Check(const Level& level);
    /// Check, plus what a freshly loaded board owes its file `data`: every screw seated and pinning exactly
    /// the holes within reach of its slot, no screw under solid wood, hint markers on the solution's taps
    /// and the win sound named after the level.
    static std::vector<std::string> CheckStart(const Level& level, const LevelData& data);
};

}  // namespace pinwood

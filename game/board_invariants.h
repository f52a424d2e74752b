#pragma once
// The rules that tie the board's pieces together, checked as a whole: tests, the level checker and debug
// builds call it at any frame. An empty list means the board is sound.

#include <string>
#include <vector>

namespace pinwood {

class Level;

class BoardInvariants {
  public:
    /// Every broken rule, one line each, naming the pieces.
    static std::vector<std::string> Check(const Level& level);
};

}  // namespace pinwood

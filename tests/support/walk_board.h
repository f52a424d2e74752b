#pragma once
// A level file of one plank on screws 0 and 1 in slots 0 and 1: moving both up into slots 2 and 3 drops it
// (the stored solution); slot 4 lies free below. For tests that need the board as a file (a tester's folder
// of levels, a board the level checker reads) as well as built in code.

#include <string>

namespace testsupport {

inline std::string WalkBoardFile() {
    return R"({"slots": [{"x": -1.2, "y": 1}, {"x": 1.2, "y": 1}, {"x": -0.6, "y": 3.6}, {"x": 0.6, "y": 3.6},
                         {"x": 0, "y": -2}],
               "planks": [{"outline": [[-1.52, 0.75], [1.52, 0.75], [1.52, 1.25], [-1.52, 1.25]],
                           "holes": [[-1.2, 1], [1.2, 1]], "layer": 0, "color": "#c8894f"}],
               "screws": [{"slot": 0}, {"slot": 1}],
               "solution": [{"screw": 0}, {"slot": 2}, {"screw": 1}, {"slot": 3}]})";
}

}  // namespace testsupport

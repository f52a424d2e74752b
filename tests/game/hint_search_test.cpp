// The hint's reading of the level checker's answer: a win's first two moves as taps, the reason when none
// was found, and answers that are not ones (a failed child, fields of the wrong type) as errors, never an
// exception.

#include "game/hint_search.h"

#include <gtest/gtest.h>

namespace {

using pinwood::HintSearch;
using pinwood::TapData;

TEST(HintSearch, ReadsTheCheckersAnswerAsOutsideInput) {
    struct Case {
        const char* name;
        const char* json;       ///< the child's output; null: the child failed
        std::vector<int> taps;  ///< screw, slot, screw, slot, ...
        const char* reason;
        const char* error;  ///< a part of the error, or empty
    };
    const std::vector<Case> cases = {
        {"a win of three moves",
         R"({"found": true, "moves": [{"screw": 1, "slot": 0}, {"screw": 2, "slot": 4},
                                     {"screw": 0, "slot": 3}], "tried": 9})",
         {1, 0, 2, 4},
         "",
         ""},
        {"no win",
         R"({"found": false, "reason": "no move leads to a win", "tried": 6})",
         {},
         "no move leads to a win",
         ""},
        {"no win, no reason", R"({"found": false})", {}, "no reason given", ""},
        {"a child that failed", nullptr, {}, "", "exit status 2"},
        {"found of another type", R"({"found": "yes", "moves": []})", {}, "", "not an answer"},
        {"not an object", R"([1, 2])", {}, "", "not an answer"},
        {"a move without its slot",
         R"({"found": true, "moves": [{"screw": 1}]})",
         {},
         "",
         "not a screw and a slot"},
        {"a move of text",
         R"({"found": true, "moves": [{"screw": "one", "slot": 2}]})",
         {},
         "",
         "not a screw and a slot"},
        {"a win without moves", R"({"found": true, "moves": []})", {}, "", "without moves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ChildAnswer answer;
        if (c.json) {
            answer.outcome = platform::ChildAnswer::Outcome::Answered;
            answer.json = nlohmann::json::parse(c.json);
        } else {
            answer.error = "exit status 2";
        }
        HintSearch::Reading r = HintSearch::Read(answer);
        std::vector<int> taps;
        for (const TapData& t : r.taps)
            taps.push_back(t.index);
        EXPECT_EQ(taps, c.taps);
        for (size_t i = 0; i < r.taps.size(); ++i)
            EXPECT_EQ(r.taps[i].target, i % 2 ? TapData::Target::Slot : TapData::Target::Screw);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_EQ(r.error.empty(), std::string(c.error).empty()) << r.error;
    }
}

}  // namespace

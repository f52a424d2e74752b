// Level files the parser must refuse with the file and the field, before any number reaches the physics or
// the plank pictures: each case damages one field of a small sound level.

#include "game/level_parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/debug_log.h"

using nlohmann::json;
using pinwood::LevelParser;

namespace {

// Each list holds at least one entry, so a case can damage element 0 without building it first.
// Optional fields such as holeRadius, tag and mechanics are left out, which lets other tests see
// their defaults.
json TinyLevel() {
    return json::parse(R"({
      "scale": 1,
      "slots": [{"x": 0, "y": 1}, {"x": 1.5, "y": 3}],
      "planks": [{"outline": [[-0.5, 1.3], [-0.5, 0.7], [0.5, 0.7], [0.5, 1.3]], "holes": [[0, 1]], "layer": 0}],
      "screws": [{"slot": 0}],
      "solution": [{"screw": 0}, {"slot": 1}],
      "poses": {"win": {"timeWait": 1.5, "steps": [{"timeDelay": 0.2}]}},
      "characters": [{"name": "Girl", "skeleton": "Skeletons/character", "x": 0, "y": -3, "scale": 1}]
    })");
}

// The parentheses matter: the vector becomes a JSON array of count copies, while braces could wrap
// that array in another one.
json Many(size_t count, const json& one) {
    return json(std::vector<json>(count, one));
}

// The parser's message must match error to the letter, so rewording a message or moving a limit in
// the parser means changing the case here too.
struct Case {
    const char* what;
    // Edits in place a fresh level that already has one mover and one spinner. Writing through
    // operator[] also adds a key that is absent, which is how cases bring in holeRadius, ropes or
    // decor.
    std::function<void(json&)> damage;
    const char* error;  ///< the line after "Levels/Level_1.json: "
};

// The integer cases guard against narrowing before checking: 4294967296 is 2^32, so cut to 32 bits
// it would become 0, a valid slot and layer, and the damage would go unnoticed. Likewise 1e39 is
// above the largest float, about 3.4e38, so it has to be refused while still a double.
const Case kCases[] = {
    {"scale far beyond a board", [](json& l) { l["scale"] = 1e30; }, "scale: must be from 0.1 to 10"},
    {"scale of a million", [](json& l) { l["scale"] = 1e6; }, "scale: must be from 0.1 to 10"},
    {"scale of nothing", [](json& l) { l["scale"] = 0; }, "scale: must be from 0.1 to 10"},
    {"an outline point at 1e308", [](json& l) { l["planks"][0]["outline"][0][0] = 1e308; },
     "planks[0].outline[0][0]: must be from -20 to 20"},
    {"an outline point at 1e12", [](json& l) { l["planks"][0]["outline"][1][1] = 1e12; },
     "planks[0].outline[1][1]: must be from -20 to 20"},
    {"a typo of -1450000 for -1.45", [](json& l) { l["planks"][0]["outline"][2][0] = -1450000; },
     "planks[0].outline[2][0]: must be from -20 to 20"},
    {"a hole beyond a float", [](json& l) { l["planks"][0]["holes"][0][0] = 1e39; },
     "planks[0].holes[0][0]: must be from -20 to 20"},
    {"a slot beyond the board", [](json& l) { l["slots"][1]["y"] = -400; },
     "slots[1].y: must be from -20 to 20"},
    {"a slot index that wraps to 0", [](json& l) { l["screws"][0]["slot"] = 4294967296LL; },
     "screws[0].slot: beyond a 32-bit integer"},
    {"a layer that wraps to 0", [](json& l) { l["planks"][0]["layer"] = 4294967296LL; },
     "planks[0].layer: beyond a 32-bit integer"},
    {"a slot index beyond 64 bits signed", [](json& l) { l["screws"][0]["slot"] = 18446744073709551615ULL; },
     "screws[0].slot: beyond a 32-bit integer"},
    {"a win pose that never ends", [](json& l) { l["poses"]["win"]["timeWait"] = 3e38; },
     "poses.win.timeWait: must be from 0 to 60"},
    {"a step that waits backwards", [](json& l) { l["poses"]["win"]["steps"][0]["timeDelay"] = -1; },
     "poses.win.steps[0].timeDelay: must be from 0 to 60"},
    {"a hole radius of nothing", [](json& l) { l["holeRadius"] = 0; }, "holeRadius: must be from 0.01 to 1"},
    {"a giant character", [](json& l) { l["characters"][0]["scale"] = 1e9; },
     "characters[0].scale: must be from 0.01 to 10"},
    {"100,000 slots",
     [](json& l) {
         // Each slot dumps as {"x":0,"y":0} and a comma, 14 bytes, so 100,000 of them make about
         // 1.4 MB. The size limit of 262,144 bytes answers before the limit on slots does, and its
         // message names no field.
         l["slots"] = Many(100000, {{"x", 0}, {"y", 0}});
     },
     "larger than 256 KB"},
    {"300 slots",
     [](json& l) {
         // At 14 bytes each these take only about 4 KB, so the file passes the size limit and the
         // limit of 200 entries has to catch it.
         l["slots"] = Many(300, {{"x", 0}, {"y", 0}});
     },
     "slots: more than 200 entries"},
    {"5,000 planks", [](json& l) { l["planks"] = Many(5000, l["planks"][0]); }, "larger than 256 KB"},
    {"150 planks", [](json& l) { l["planks"] = Many(150, l["planks"][0]); }, "planks: more than 100 entries"},
    {"a plank of 17 holes",
     [](json& l) {
         // One more than the limit of 16. The braces {0, 1} turn into the array [0, 1], whereas
         // pairs that start with a string, as in the slots above, turn into an object.
         l["planks"][0]["holes"] = Many(17, {0, 1});
     },
     "planks[0].holes: more than 16 entries"},
    {"a file of a megabyte", [](json& l) { l["clip_win_normal"] = std::string(1 << 20, 'a'); },
     "larger than 256 KB"},
    {"mechanics that are not a list", [](json& l) { l["mechanics"] = "keys"; },
     "mechanics: not a list of names"},
    {"a mechanic that is not a name",
     [](json& l) {
         // The first entry is sound, so the message must point at index 1 and not just at the
         // list.
         l["mechanics"] = {"keys", 3};
     },
     "mechanics[1]: not a text"},
    {"a decoration that is a sprite and a text",
     [](json& l) {
         // Either field would be fine alone; it is having both that is refused.
         l["decor"] = json::parse(R"([{"name": "B", "x": 0, "y": 0, "sprite": "S", "text": "T"}])");
     },
     "decor[0]: a decoration is one of a sprite, the hand, a text or a fill"},
    {"a fill of no colour",
     [](json& l) { l["decor"] = json::parse(R"([{"name": "F", "x": 0, "y": 0, "fill": "grey"}])"); },
     "decor[0].fill: not a colour \"#rrggbb\""},
    {"a walkthrough of yes", [](json& l) { l["walkthrough"] = "yes"; }, "walkthrough: not true or false"},
    {"a plank of an unknown tag", [](json& l) { l["planks"][0]["tag"] = "Stone"; },
     "planks[0].tag: must be Wood, Player or Wall"},
    {"a mover with one way-point",
     [](json& l) {
         // The point itself is well formed and within the board, so only the number of way-points
         // is at fault.
         l["movers"][0]["path"] = {{0, -2}};
     },
     "movers[0].path: needs at least two way-points"},
    {"a mover faster than a float", [](json& l) { l["movers"][0]["speed"] = 1e39; },
     "movers[0].speed: must be from 0.01 to 20"},
    {"a mover standing still", [](json& l) { l["movers"][0]["speed"] = 0; },
     "movers[0].speed: must be from 0.01 to 20"},
    {"a mover waiting backwards", [](json& l) { l["movers"][0]["delayStart"] = -1; },
     "movers[0].delayStart: must be from 0 to 60"},
    {"a mover of a flat outline",
     [](json& l) {
         // The three points lie on the line y = 0. The cross product of the edges (1, 0) and (1,
         // 0) is 0, so the outline encloses no area.
         l["movers"][0]["outline"] = {{0, 0}, {1, 0}, {2, 0}};
     },
     "movers[0].outline: not a convex polygon"},
    {"a way-point beyond the board", [](json& l) { l["movers"][0]["path"][1][0] = 1e12; },
     "movers[0].path[1][0]: must be from -20 to 20"},
    {"a spinner stopped by no key", [](json& l) { l["spinners"][0]["key"] = 3; },
     "spinners[0].key: key 3 does not exist"},
    {"a rope of an unknown look",
     [](json& l) { l["ropes"] = json::parse(R"([{"from": [0, 0], "to": [1, 0], "look": "chain"}])"); },
     "ropes[0].look: must be rope or wire"},
    {"a curve whose look is a number",
     [](json& l) { l["curves"] = json::parse(R"([{"points": [[0, 0], [1, 0]], "look": 3}])"); },
     "curves[0].look: not a text"},
    {"a file that is a list", [](json& l) { l = json::array(); }, "(top level): not an object"},
    {"a mover that is a number", [](json& l) { l["movers"][0] = 3; }, "movers[0]: not an object"},
    {"a shown name that is a number",
     [](json& l) {
         // "Girl" is a valid name, so the message has to carry the index through poses, steps and
         // listShow down to entry 1.
         l["poses"]["win"]["steps"][0]["listShow"] = {"Girl", 1};
     },
     "poses.win.steps[0].listShow[1]: not a name"},
    {"a rope with one end", [](json& l) { l["ropes"] = json::parse(R"([{"from": [0, 0]}])"); },
     "ropes[0].from: a rope needs from and to"},
    {"a colour one digit short", [](json& l) { l["planks"][0]["color"] = "#12345"; },
     "planks[0].color: not a colour \"#rrggbb\""},
    {"a win point that is a number", [](json& l) { l["winPos"] = 3; }, "winPos: not a point [x, y]"},
    {"a hole of three numbers",
     [](json& l) {
         // All three numbers are within the board's range; the point is refused for its length.
         l["planks"][0]["holes"][0] = {0, 1, 2};
     },
     "planks[0].holes[0]: not a point [x, y]"},
};

// Takes the level by value, so the caller's copy stays as it was. The mover has no delayStart or
// noRepeat and the spinner no key, which leaves those to the parser's defaults.
json WithMotion(json level) {
    level["movers"] = json::parse(R"([{"outline": [[-0.2, -0.2], [0.2, -0.2], [0, 0.2]],
                                       "path": [[-1, -2], [1, -2]], "speed": 2}])");
    level["spinners"] = json::parse(R"([{"outline": [[-0.5, -0.1], [0.5, -0.1], [0.5, 0.1], [-0.5, 0.1]],
                                         "x": 0, "y": -3}])");
    return level;
}

}  // namespace

TEST(LevelParser, RefusesWhatNoBoardCanHoldNamingTheField) {
    engine::MemoryLog quiet;
    // If the undamaged level were refused, the refusals below would prove nothing, so the test
    // stops here. The version with motion is shown to parse in ReadsMovingPiecesAndPlankTags.
    ASSERT_TRUE(LevelParser::Parse(TinyLevel().dump(), "Levels/Level_1.json", 1)) << "the sound level";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, since damage changes it in place and one fault must not leak
        // into the next case.
        json level = WithMotion(TinyLevel());
        c.damage(level);
        // A new log for each case collects only what this Parse writes, so the count below is not
        // mixed with earlier cases.
        engine::MemoryLog log;
        EXPECT_FALSE(LevelParser::Parse(level.dump(), "Levels/Level_1.json", 1));
        // Exactly one entry means the parser stops at the first fault. As an ASSERT it also
        // protects the indexing below, at the price of ending the remaining cases when it fails.
        ASSERT_EQ(log.entries.size(), 1u) << "one line";
        EXPECT_EQ(log.entries[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.entries[0].text, std::string("Levels/Level_1.json: ") + c.error);
    }
}

TEST(LevelParser, KeepsNumbersAtTheBounds) {
    engine::MemoryLog quiet;
    json level = TinyLevel();
    // The limits are inclusive: 10 is the top of 0.1 to 10, -20 and 20 are both ends of the
    // coordinate range, and 60 is the longest wait. The cases above lie outside these ranges, so
    // the two tests together pin the comparison.
    level["scale"] = 10;
    level["slots"][1] = {{"x", -20}, {"y", 20}};
    level["poses"]["win"]["timeWait"] = 60;
    level["screws"][0]["slot"] = 0;
    auto parsed = LevelParser::Parse(level.dump(), "Levels/Level_1.json", 1);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->scale, 10);
    EXPECT_EQ(parsed->slots[1].position, (engine::Vec2{-20, 20}));
    EXPECT_EQ(parsed->poseWin.timeWait, 60);
}

TEST(LevelParser, ReadsMovingPiecesAndPlankTags) {
    engine::MemoryLog quiet;
    json level = WithMotion(TinyLevel());
    level["planks"][0]["tag"] = "Player";
    level["movers"][0]["noRepeat"] = true;
    auto parsed = LevelParser::Parse(level.dump(), "Levels/Level_1.json", 1);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->planks[0].tag, "Player");
    ASSERT_EQ(parsed->movers.size(), 1u);
    EXPECT_EQ(parsed->movers[0].path.size(), 2u);
    EXPECT_EQ(parsed->movers[0].speed, 2);
    // The file gives no delayStart, so this is the default, not a value read.
    EXPECT_EQ(parsed->movers[0].delayStart, 0.2f);
    EXPECT_TRUE(parsed->movers[0].noRepeat);
    ASSERT_EQ(parsed->spinners.size(), 1u);
    EXPECT_EQ(parsed->spinners[0].position, (engine::Vec2{0, -3}));
    // A spinner without a key field gets -1, because 0 would be the index of a real key.
    EXPECT_EQ(parsed->spinners[0].key, -1);
}

TEST(LevelParser, ReadsTheLookOfRopesAndCurves) {
    engine::MemoryLog quiet;
    json level = TinyLevel();
    // The first rope names no look and the second asks for wire; the curves below do the reverse,
    // since a rope defaults to "rope" and a curve to "wire". Both defaults and both overrides are
    // covered this way.
    level["ropes"] = json::parse(R"([{"from": [0, 0], "to": [1, 0]}, {"from": [0, 1], "to": [1, 1],
                                      "look": "wire"}])");
    level["curves"] = json::parse(R"([{"points": [[0, 0], [1, 0]]}, {"points": [[0, 1], [1, 1]],
                                       "look": "rope", "color": "#102030"}])");
    auto parsed = LevelParser::Parse(level.dump(), "Levels/Level_1.json", 1);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->ropes.size(), 2u);
    ASSERT_EQ(parsed->curves.size(), 2u);
    // These repeat the parser's own colours for the two looks, so a change of either there must be
    // made here as well.
    const engine::Color hemp = engine::Color::Hex(0xf0cc8c), steel = engine::Color::Hex(0xc8cdd2);
    EXPECT_EQ(parsed->ropes[0].look, "rope");
    EXPECT_EQ(parsed->ropes[0].color, hemp);
    EXPECT_EQ(parsed->ropes[1].look, "wire");
    EXPECT_EQ(parsed->ropes[1].color, steel) << "an untinted line takes its look's colour";
    EXPECT_EQ(parsed->curves[0].look, "wire");
    EXPECT_EQ(parsed->curves[0].color, steel);
    EXPECT_EQ(parsed->curves[1].look, "rope");
    EXPECT_EQ(parsed->curves[1].color, engine::Color::Hex(0x102030)) << "a colour given is kept";
}

TEST(LevelParser, ReadsTheIdeaTheMechanicsAndTheWalkthrough) {
    engine::MemoryLog quiet;
    json level = TinyLevel();
    // Parsed before the fields are added: leaving them out is no error and gives an empty text, an
    // empty list and false.
    auto plain = LevelParser::Parse(level.dump(), "Levels/Level_1.json", 1);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->idea, "");
    EXPECT_TRUE(plain->mechanics.empty());
    EXPECT_FALSE(plain->walkthrough);
    level["idea"] = "the long bar must go last";
    // Two plain strings in braces become an array. With a second pair of braces they would be
    // taken as a key and its value, and the result would be an object.
    level["mechanics"] = {"order", "long bar"};
    level["walkthrough"] = true;
    auto parsed = LevelParser::Parse(level.dump(), "Levels/Level_1.json", 1);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->idea, "the long bar must go last");
    EXPECT_EQ(parsed->mechanics, (std::vector<std::string>{"order", "long bar"}));
    EXPECT_TRUE(parsed->walkthrough);
}

TEST(LevelParser, ReadsTheHandABannerAndAFill) {
    engine::MemoryLog quiet;
    json level = TinyLevel();
    // Each entry has just one of hand, text and fill, as the parser demands; two together are
    // refused in the cases above.
    level["decor"] = json::parse(R"([{"name": "Hand", "x": 0, "y": 1, "hand": true},
                                     {"name": "Banner", "x": 0, "y": 3, "text": "Raise a screw", "active": false},
                                     {"name": "Dim", "x": 0, "y": 0, "fill": "#102030", "alpha": 0.4,
                                      "width": 6, "height": 2}])");
    auto parsed = LevelParser::Parse(level.dump(), "Levels/Level_1.json", 1);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->decor.size(), 3u);
    EXPECT_TRUE(parsed->decor[0].hand);
    EXPECT_EQ(parsed->decor[1].text, "Raise a screw");
    EXPECT_FALSE(parsed->decor[1].active);
    // Checked first because fill is dereferenced on the next line and may be unset for decorations
    // of another kind.
    ASSERT_TRUE(parsed->decor[2].fill);
    // The separate alpha field ends up inside the fill colour: "#102030" with 0.4 gives one colour
    // of opacity 0.4, and width and height likewise merge into size.
    EXPECT_EQ(*parsed->decor[2].fill, engine::Color::Hex(0x102030, 0.4f));
    EXPECT_EQ(parsed->decor[2].size, (engine::Vec2{6, 2}));
}

// The checker's saved boards: a board restored after a detour is the one that was saved, and playing on from
// it ends as playing straight through does.

#include "tools/levelcheck/board_session.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/log/debug_log.h"
#include "game/board_invariants.h"
#include "game/level.h"
#include "game/level_parser.h"
#include "game/wood.h"

namespace pinwood {
namespace {

// A bar on slots 0 and 1 (slot 2 free above it, slot 3 under its middle) and a small plate on slot 4 far
// below, on a layer of its own. Both bar screws out drop the bar; the plate's screw out drops the plate.
LevelData Board() {
    std::optional<LevelData> data = LevelParser::Parse(R"({
      "slots": [{"x": -1.2, "y": 1}, {"x": 1.2, "y": 1}, {"x": 0, "y": 3}, {"x": 0, "y": 1},
                {"x": 0, "y": -2}],
      "planks": [{"outline": [[-1.55, 0.75], [1.55, 0.75], [1.55, 1.25], [-1.55, 1.25]],
                  "holes": [[-1.2, 1], [1.2, 1]]},
                 {"outline": [[-0.35, -2.25], [0.35, -2.25], [0.35, -1.75], [-0.35, -1.75]],
                  "holes": [[0, -2]], "layer": 1}],
      "screws": [{"slot": 0}, {"slot": 1}, {"slot": 4}],
      "solution": [{"screw": 0}, {"slot": 2}, {"screw": 1}, {"slot": 0}, {"screw": 2}, {"slot": 1}],
      "clip_win_normal": "LV3"
    })",
                                                       "board", 3);
    EXPECT_TRUE(data) << "the fixture board no longer parses";
    return data.value_or(LevelData{});
}

struct Pose {
    engine::Vec2 at;
    float degrees = 0;
    bool simulated = true;
};

std::vector<Pose> Poses(const BoardSession& board) {
    std::vector<Pose> poses;
    for (const auto& ref : board.level().Woods) {
        const Wood* w = ref.get();
        poses.push_back({w->transform().position().xy(), w->transform().rotation(), w->body->simulated()});
    }
    return poses;
}

void Play(BoardSession& board, const std::vector<Move>& moves) {
    for (const Move& m : moves)
        ASSERT_EQ(board.Play(m), "") << "move " << m.screw << " -> " << m.slot;
}

struct End {
    bool won = false, stuck = false;
    std::string key;
    std::vector<Pose> poses;
};

End EndOf(const BoardSession& board) {
    return {board.Won(), board.Stuck(), board.StateKey(), Poses(board)};
}

TEST(BoardSession, PlayingOnFromARestoredBoardEndsAsPlayingStraightThrough) {
    struct Case {
        const char* what;
        std::vector<Move> before, detour, after;
    };
    const Case cases[] = {
        {"the start, back from a detour that dropped the bar out of the simulation",
         {},
         {{0, 2}, {1, 0}},
         {{1, 2}}},
        {"the bar swinging on one screw, back from dropping it", {{0, 2}}, {{1, 0}}, {{2, 0}}},
        {"the bar gone, back from moving another screw; the last move wins",
         {{0, 2}, {1, 0}},
         {{0, 1}},
         {{2, 1}}},
    };
    LevelData data = Board();
    engine::Debug::SetStderrEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        End restored;
        {
            BoardSession board(data, 1);
            Play(board, c.before);
            BoardState saved = board.Save();
            End atSave = EndOf(board);
            Play(board, c.detour);
            ASSERT_NE(board.StateKey(), atSave.key) << "the detour changed nothing";
            ASSERT_FALSE(board.Won());
            board.Restore(saved);
            EXPECT_EQ(board.StateKey(), atSave.key);
            EXPECT_EQ(BoardInvariants::Check(board.level()), std::vector<std::string>{});
            std::vector<Pose> poses = Poses(board);
            for (size_t i = 0; i < poses.size(); ++i) {
                EXPECT_EQ(poses[i].simulated, atSave.poses[i].simulated) << "plank " << i;
                EXPECT_NEAR(poses[i].at.x, atSave.poses[i].at.x, 1e-4) << "plank " << i;
                EXPECT_NEAR(poses[i].at.y, atSave.poses[i].at.y, 1e-4) << "plank " << i;
                EXPECT_NEAR(poses[i].degrees, atSave.poses[i].degrees, 1e-2) << "plank " << i;
            }
            Play(board, c.after);
            restored = EndOf(board);
        }
        BoardSession straight(data, 1);
        Play(straight, c.before);
        Play(straight, c.after);
        End expected = EndOf(straight);
        EXPECT_EQ(restored.won, expected.won);
        EXPECT_EQ(restored.stuck, expected.stuck);
        EXPECT_EQ(restored.key, expected.key);
        for (size_t i = 0; i < expected.poses.size(); ++i) {
            if (!expected.poses[i].simulated) continue;
            // Box2D's solver caches are not part of a saved board, so the two part in the last bits.
            EXPECT_NEAR(restored.poses[i].at.x, expected.poses[i].at.x, 0.02) << "plank " << i;
            EXPECT_NEAR(restored.poses[i].at.y, expected.poses[i].at.y, 0.02) << "plank " << i;
        }
    }
}

}  // namespace
}  // namespace pinwood

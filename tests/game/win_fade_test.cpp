// The win fades the whole board away before its popup opens: the popup's title and panel come where the
// pieces were, so none may be left drawn across them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/render/line_renderer.h"

using namespace pinwood;

namespace {

// One plank on two screws, a rope across the top, a wire along the bottom and a spinner.
LevelData DressedBoard() {
    LevelData d = testsupport::OnePlank();
    RopeData rope;
    rope.from = {-1.8f, 2.4f};
    rope.to = {1.8f, 2.4f};
    d.ropes = {rope};
    CurveData wire;
    wire.points = {{-2.2f, -3.4f}, {0, -3}, {2.2f, -3.4f}};
    d.curves = {wire};
    SpinnerData spinner;
    spinner.outline = {{-0.8f, -0.1f}, {0.8f, -0.1f}, {0.8f, 0.1f}, {-0.8f, 0.1f}};
    spinner.position = {0, -1.5f};
    d.spinners = {spinner};
    return d;
}

struct Piece {
    std::string name;
    engine::GameObject* object;
};

std::vector<Piece> Pieces(Level& level) {
    std::vector<Piece> pieces;
    auto add = [&](const std::string& kind, auto& list) {
        for (size_t i = 0; i < list.size(); ++i)
            pieces.push_back({kind + std::to_string(i), &list[i]->gameObject()});
    };
    add("slot ", level.Nodes);
    add("screw ", level.Screws);
    add("plank ", level.Woods);
    for (const auto& mover : level.Movers)
        pieces.push_back({mover->name, mover.get()});
    for (const auto& line : level.Lines)
        pieces.push_back({line->name, line.get()});
    return pieces;
}

// The most opaque of the lines an object draws; -1 when it draws none.
float LineAlpha(engine::GameObject& object) {
    float alpha = -1;
    std::vector<engine::GameObject*> open = {&object};
    while (!open.empty()) {
        engine::GameObject* o = open.back();
        open.pop_back();
        for (engine::LineRenderer* line : o->GetComponents<engine::LineRenderer>())
            alpha = std::max(alpha, line->color.a);
        for (engine::Transform* child : o->transform().children())
            open.push_back(&child->gameObject());
    }
    return alpha;
}

using WinFadeTest = testsupport::BoardTest;

TEST_F(WinFadeTest, EveryPieceOfTheBoardFadesOutBeforeThePopup) {
    Level& level = Load(DressedBoard());
    ASSERT_EQ(level.Lines.size(), 2u);
    ASSERT_EQ(level.Movers.size(), 1u);
    for (const auto& line : level.Lines)
        EXPECT_EQ(LineAlpha(*line), 1.0f) << line->name;

    level.Win(nullptr);
    Advance(0.75f);
    for (const Piece& piece : Pieces(level))
        EXPECT_TRUE(piece.object->activeInHierarchy()) << piece.name << " hidden before the fade";
    Advance(0.2f);  // halfway through the fade
    for (const auto& line : level.Lines) {
        EXPECT_GT(LineAlpha(*line), 0.0f) << line->name;
        EXPECT_LT(LineAlpha(*line), 1.0f) << line->name;
    }
    Advance(0.2f);  // the fade is over; the win pose and the popup follow
    for (const Piece& piece : Pieces(level))
        EXPECT_FALSE(piece.object->activeInHierarchy()) << piece.name << " left on the board";
}

}  // namespace

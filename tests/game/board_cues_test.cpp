// The cues that tell a player what holds what: outlined planks while a screw is raised, glowing slots that
// are exactly the ones the screw may go into, and outlines over covered slots.

#include "game/board_cues.h"

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/render/null_render_device.h"
#include "engine/render/render_system.h"
#include "game/plank_renderer.h"

using namespace pinwood;
using engine::Vec2;

namespace {

class BoardCuesTest : public testsupport::BoardTest {
  protected:
    // The cues are only worked out for frames someone watches.
    void SetUp() override {
        BoardTest::SetUp();
        engine::RenderSystem::Instance().SetDevice(&device_);
    }
    void TearDown() override {
        engine::RenderSystem::Instance().SetDevice(nullptr);
        BoardTest::TearDown();
    }
    static bool Outlined(const Level& level, int plank) {
        return level.Woods[plank]->gameObject().GetComponent<PlankRenderer>()->outlined;
    }
    static bool Shown(const std::vector<engine::Ref<engine::GameObject>>& cues, int slot) {
        return cues[slot]->activeSelf();
    }
    void Watch(bool watched) { device_.SetWatched(watched); }

  private:
    engine::NullRenderDevice device_;
};

// Plank 0 on screws 0 and 1; plank 1 on screw 2 alone. Slot 5 lies under plank 1's solid wood, slot 6 is a
// locked extra slot, slots 3 and 4 are free.
LevelData TwoPlanks() {
    LevelData d;
    d.number = 1;
    d.slots = {{{-1.2f, 1}},   {{1.2f, 1}},     {{-1.2f, -1.5f}},    {{-0.6f, 3.6f}},
               {{0.6f, 3.6f}}, {{0.2f, -1.5f}}, {{1.8f, 3.6f}, true}};
    d.planks = {testsupport::Plank({-1.2f, 1}, {1.2f, 1}, {{-1.2f, 1}, {1.2f, 1}}),
                testsupport::Plank({-1.2f, -1.5f}, {1.0f, -1.5f}, {{-1.2f, -1.5f}}, 1)};
    d.planks[1].outline = {{-1.52f, -1.75f}, {1.3f, -1.75f}, {1.3f, -1.25f}, {-1.52f, -1.25f}};
    d.screws = {{0}, {1}, {2}};
    return d;
}

}  // namespace

TEST_F(BoardCuesTest, ARaisedScrewOutlinesWhatItAloneHoldsAndLightsWhereItMayGo) {
    Level& level = Load(TwoPlanks());
    auto& cues = *level.gameObject().GetComponent<BoardCues>();
    ASSERT_EQ(cues.glows.size(), level.Nodes.size());
    // Plank 1 hangs from one screw and swings; hold it still so slot 5 stays covered.
    level.Woods[1]->body->SetBodyType(engine::RigidbodyType2D::Static);
    Frames(1);
    EXPECT_FALSE(Outlined(level, 0));
    EXPECT_FALSE(Outlined(level, 1));
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_FALSE(Shown(cues.glows, slot)) << "nothing raised, slot " << slot;

    struct Case {
        int screw;
        bool plank0, plank1;
    };
    // Neither screw of the two-screw plank holds it alone; the one-screw plank's screw does.
    for (const Case& c : {Case{0, false, false}, Case{1, false, false}, Case{2, false, true}}) {
        SCOPED_TRACE("screw " + std::to_string(c.screw));
        Tap(*level.Screws[c.screw]);
        ASSERT_EQ(level.GetScrewUp(), level.Screws[c.screw].get());
        EXPECT_EQ(Outlined(level, 0), c.plank0);
        EXPECT_EQ(Outlined(level, 1), c.plank1);
        for (int slot = 0; slot < 7; ++slot)
            EXPECT_EQ(Shown(cues.glows, slot), level.Nodes[slot]->HaveDown(Node::kBlockRadius))
                << "slot " << slot;
        EXPECT_TRUE(Shown(cues.glows, 3));
        EXPECT_FALSE(Shown(cues.glows, 5)) << "covered";
        EXPECT_FALSE(Shown(cues.glows, 6)) << "locked: its tap opens the popup";
        Tap(*level.Screws[c.screw]);  // back down in place
        EXPECT_FALSE(Outlined(level, 1));
        EXPECT_FALSE(Shown(cues.glows, 3));
    }
}

TEST_F(BoardCuesTest, ACoveredSlotIsOutlinedUntilItsWoodIsGone) {
    Level& level = Load(TwoPlanks());
    auto& cues = *level.gameObject().GetComponent<BoardCues>();
    level.Woods[1]->body->SetBodyType(engine::RigidbodyType2D::Static);
    Frames(1);
    EXPECT_TRUE(Shown(cues.covers, 5)) << "under plank 1's wood";
    for (int slot : {0, 1, 2, 3, 4, 6})
        EXPECT_FALSE(Shown(cues.covers, slot)) << "slot " << slot;

    // Driving plank 1's only screw into slot 3 drops the plank: slot 5 opens.
    level.Woods[1]->body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    Tap(*level.Screws[2]);
    Tap(*level.Nodes[3]);
    Advance(2.0f);
    EXPECT_FALSE(Shown(cues.covers, 5));
    EXPECT_FALSE(Shown(cues.covers, 3)) << "holds a screw now";
}

// The cues are worked out again only when the board changes, and not at all while nobody watches: whoever
// looks next must still see the board as it is.
TEST_F(BoardCuesTest, CuesFollowTheBoardAfterUnwatchedFramesAndAMovedPlank) {
    Level& level = Load(TwoPlanks());
    auto& cues = *level.gameObject().GetComponent<BoardCues>();
    level.Woods[1]->body->SetBodyType(engine::RigidbodyType2D::Static);
    Frames(1);
    ASSERT_TRUE(Shown(cues.covers, 5));

    Watch(false);
    Tap(*level.Screws[2]);
    Frames(3);
    Watch(true);
    Frames(1);
    EXPECT_TRUE(Outlined(level, 1)) << "raised while unwatched";
    EXPECT_TRUE(Shown(cues.glows, 3));
    Tap(*level.Screws[2]);
    EXPECT_FALSE(Outlined(level, 1));

    // A plank at rest put somewhere else (an undo restores poses like this) uncovers its slot.
    level.Woods[1]->transform().SetLocalPosition({0, -4, 0});
    Frames(1);
    EXPECT_FALSE(Shown(cues.covers, 5)) << "its wood moved away";
}

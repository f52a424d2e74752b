#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "tests/game/board_fixture.h"

namespace {

using testsupport::BoardTest;

// The checker reloads boards thousands of times with no render device, so nothing ever walks the renderer
// list: what a destroyed board leaves in it must not pile up.
TEST_F(BoardTest, ReloadingWithoutADeviceLeavesNoRenderersBehind) {
    Load(testsupport::OnePlank());
    size_t renderers = engine::Renderer::All().size();
    for (int reload = 0; reload < 2000; ++reload) {
        controller->DestroyLevel();
        Load(testsupport::OnePlank());
        ASSERT_EQ(engine::Renderer::All().size(), renderers) << "reload " << reload;
        ASSERT_LE(engine::Renderer::All().capacityInUse(), 2 * renderers + 1) << "reload " << reload;
    }
}

}  // namespace

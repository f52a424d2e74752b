// Every shipped skeleton through the real animation runtime: it loads without a warning, every animation
// plays a full pass and lands its completion, and every drawn attachment has its image.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/log/debug_log.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "tests/content/content_names.h"

namespace {

// Each skeleton gets its own log, pose and animation state, so a warning or leftover track from
// one file cannot affect the next.
TEST(SkeletonRuntime, EveryShippedSkeletonLoadsAndPlays) {
    for (const std::string& name : content_names::Skeletons()) {
        SCOPED_TRACE(name);
        // Created before the load so that messages written during loading can be counted.
        engine::MemoryLog log;
        auto data = engine::Resources::Load<engine::SkeletonData>(name);
        ASSERT_TRUE(data);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
        EXPECT_FALSE(data->animations.empty());
        for (const engine::Skin& skin : data->skins) {
            for (const auto& slot : skin.slots) {
                for (const auto& [attachment, a] : slot) {
                    // Shape attachments have no texture to load.
                    if (a.type == engine::Attachment::Type::Image) {
                        EXPECT_TRUE(engine::Resources::Load<engine::Texture>(a.path)) << attachment;
                    }
                }
            }
        }
        engine::Skeleton skeleton(data);
        engine::AnimationState state(data);
        int completions = 0;
        auto counting = state.complete.Connect([&](const engine::TrackEntry&) { ++completions; });
        for (const auto& [animation, a] : data->animations) {
            // Cleared for each animation, or the completion of the previous one would be counted
            // again.
            completions = 0;
            state.SetAnimation(0, animation, false);
            // Runs 0.05 seconds, about three frames, past the end so that rounding in the summed
            // steps cannot stop just short of completion. A one-second animation takes about 63
            // steps.
            for (float t = 0; t < a.duration + 0.05f; t += 1 / 60.0f) {
                state.Update(1 / 60.0f);
                state.Apply(skeleton);
                skeleton.UpdateWorldTransform();
            }
            // Playback does not loop, so 0 means the end was never reported and 2 means it was
            // reported twice.
            EXPECT_EQ(completions, 1) << animation;
        }
    }
}

}  // namespace

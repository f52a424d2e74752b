#pragma once
// A skeleton in the scene: loads its SkeletonData by resource path, owns one Skeleton pose and the
// AnimationState that drives it, advances the state every Update and draws the slots' attachments in draw
// order. The pose is worked out from the state when it is next read or drawn, not every Update: a pose is a
// function of the state, and one nobody looks at (a headless run, the level checker) is never needed.
// The skeleton's root sits at the object's transform.

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/render/renderer.h"

namespace engine {

class SkeletonAnimation : public Renderer {
  public:
    SkeletonAnimation() = default;
    explicit SkeletonAnimation(std::string path) : skeletonDataPath(std::move(path)) {}

    /// Resource path of the skeleton file ("Skeletons/screw_0"); read by Initialize.
    std::string skeletonDataPath;
    /// Step with the unscaled frame time (keeps moving while the game is paused); scaled by default.
    bool unscaledTime = false;

    /// Loads `skeletonDataPath` and builds the pose and state; runs at Awake and again whenever the path
    /// has changed since (or with `overwrite`). A file that does not load leaves an empty skeleton that
    /// draws nothing.
    void Initialize(bool overwrite = false);
    /// Uses already loaded data (nullptr: an empty skeleton).
    void Initialize(std::shared_ptr<const SkeletonData> data);
    bool valid() const { return data_ && !data_->bones.empty(); }

    /// Live until the next Initialize that loads anew. Both pose the skeleton first when an Update moved the
    /// state on since it was last posed.
    AnimationState& state();
    Skeleton& skeleton();
    const SkeletonData& data();

    bool SetSkin(std::string_view name) { return skeleton().SetSkin(name); }
    bool SetAttachment(std::string_view slot, std::string_view attachment) {
        return skeleton().SetAttachment(slot, attachment);
    }
    Slot* FindSlot(std::string_view name) { return skeleton().FindSlot(name); }
    float alpha() { return skeleton().a; }
    void SetAlpha(float alpha) { skeleton().a = alpha; }

    /// Poses the skeleton from the state now, so a change shows without waiting for the next Update.
    void ApplyNow();
    /// Advances the state by `delta` seconds and poses the skeleton (Update does this with the frame time).
    void Step(float delta);

    void Awake() override;
    void Update() override;
    void Draw(RenderContext& context) override;

  private:
    /// Poses the skeleton when the state moved on since it was last posed.
    void Pose();

    std::shared_ptr<const SkeletonData> data_;
    std::string loadedPath_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    bool posed_ = false;  ///< the pose follows the state as it is now
};

}  // namespace engine

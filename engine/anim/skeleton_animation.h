#pragma once
// A skeleton in the scene: loads its SkeletonData by resource path, owns one Skeleton pose and the
// AnimationState that drives it, advances both every Update and draws the slots' attachments in draw order.
// The skeleton's root sits at the object's transform.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/render/render_device.h"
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

    /// Live until the next Initialize that loads anew.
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

    /// Poses the skeleton from the state as it is now, so a change shows without waiting for the next
    /// Update: the keyed attachments at once, the bones when the skeleton is next drawn or reached.
    void ApplyNow();
    /// Advances the state by `delta` seconds and poses the skeleton (Update does this with the frame time).
    void Step(float delta);

    void Awake() override;
    void Update() override;
    void Draw(RenderContext& context) override;

  private:
    // An Update's pose and the bone world transforms are worked out when first needed (drawing, or a
    // caller reaching the skeleton or the state), so a skeleton nobody draws costs little.
    void TakeOwedPose();
    void ComposeWorld();

    std::shared_ptr<const SkeletonData> data_;
    std::string loadedPath_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    bool poseOwed_ = false;
    bool worldStale_ = false;
    std::vector<Vertex> vertices_;  // one slot's, kept so drawing allocates nothing
};

}  // namespace engine

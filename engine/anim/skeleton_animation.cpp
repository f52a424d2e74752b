/*
 * Poses and draws one skeleton in the scene, doing the costly part of a pose only when something
 * needs it. Step advances the animation state and leaves a pose owed; drawing, or reaching the
 * skeleton or the state, applies it through TakeOwedPose, which marks the bone worlds stale for
 * ComposeWorld. Draw then maps the attachment points of the slots to the screen. Code that uses
 * the skeleton has to settle the owed pose first and the worlds second.
 */
#include "engine/anim/skeleton_animation.h"

#include <vector>

#include "engine/log/debug_log.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace engine {

void SkeletonAnimation::Initialize(bool overwrite) {
    // A path that failed to load counts as loaded too, so calling again does not retry it until
    // the path changes or overwrite is set.
    if (skeleton_ && !overwrite && loadedPath_ == skeletonDataPath) return;
    std::shared_ptr<const SkeletonData> data;
    if (!skeletonDataPath.empty()) {
        data = Resources::Load<SkeletonData>(skeletonDataPath);
        if (!data && Resources::FirstReport("skeleton " + skeletonDataPath))
            Debug::LogError("skeleton '" + skeletonDataPath + "' did not load; it will draw nothing");
    }
    Initialize(std::move(data));
}

void SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
    if (!data) {
        // An empty skeleton instead of none lets state() and skeleton() return references without
        // a null check.
        auto empty = std::make_shared<SkeletonData>();
        empty->source = skeletonDataPath;
        data = std::move(empty);
    }
    data_ = std::move(data);
    // Recorded for data handed in directly as well, so the Initialize in Awake keeps that data
    // instead of loading the path over it.
    loadedPath_ = skeletonDataPath;
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    poseOwed_ = worldStale_ = false;
}

AnimationState& SkeletonAnimation::state() {
    if (!skeleton_) Initialize();
    TakeOwedPose();  // a change to the state must not reach the pose owed from before it
    return *state_;
}

Skeleton& SkeletonAnimation::skeleton() {
    if (!skeleton_) Initialize();
    TakeOwedPose();
    ComposeWorld();
    return *skeleton_;
}

const SkeletonData& SkeletonAnimation::data() {
    if (!skeleton_) Initialize();
    return *data_;
}

void SkeletonAnimation::ApplyNow() {
    if (!skeleton_) Initialize();
    state_->ApplyAttachments(*skeleton_);
    poseOwed_ = true;
}

void SkeletonAnimation::TakeOwedPose() {
    if (!poseOwed_) return;
    poseOwed_ = false;
    state_->Apply(*skeleton_);
    worldStale_ = true;
}

void SkeletonAnimation::ComposeWorld() {
    if (!worldStale_) return;
    worldStale_ = false;
    skeleton_->UpdateWorldTransform();
}

// Bones and colours start from the setup pose each time, so a pose nobody looks at before the next can be
// skipped; only keyed attachments, which stay behind after the animation that set them, are kept up.
void SkeletonAnimation::Step(float delta) {
    if (!skeleton_) Initialize();
    state_->Update(delta);
    ApplyNow();
}

void SkeletonAnimation::Awake() {
    Initialize();
}

void SkeletonAnimation::Update() {
    Step(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void SkeletonAnimation::Draw(RenderContext& context) {
    if (!skeleton_) return;
    TakeOwedPose();
    ComposeWorld();
    Affine2 toWorld = transform().LocalToWorld();
    const Camera::ScreenMapping toScreen = context.camera.WorldToScreen();
    for (const Slot& slot : skeleton_->slots()) {
        const Attachment* attachment = slot.attachment;
        if (!attachment) continue;
        const Texture* texture = nullptr;
        if (attachment->type == Attachment::Type::Image) {
            if (!attachment->textureLoaded) {
                // Set before the load, so an image that fails is tried once and not every frame;
                // the flag sits in the shared data, so this holds for other skeletons using it
                // too.
                attachment->textureLoaded = true;
                attachment->texture = Resources::Load<Texture>(attachment->path);
                if (!attachment->texture)
                    data_->WarnOnce(data_->source + ": image '" + attachment->path + "' did not load");
            }
            texture = attachment->texture.get();
            if (!texture) continue;
        }
        Color c = attachment->color;
        // The skeleton's alpha scales only the fourth channel: attachment 0.8, slot 0.5 and
        // skeleton 0.5 give 0.2.
        Color tint{c.r * slot.color.r, c.g * slot.color.g, c.b * slot.color.b,
                   c.a * slot.color.a * skeleton_->a};
        if (tint.a <= 0) continue;
        // Right to left: bone space to skeleton space, then through the object's transform to the
        // scene.
        Affine2 m = toWorld * skeleton_->bones()[slot.data->bone].world;
        vertices_.clear();
        for (size_t i = 0; i < attachment->points.size(); ++i) {
            Vec2 uv = i < attachment->uvs.size() ? attachment->uvs[i] : Vec2{};
            vertices_.push_back({toScreen(m.Apply(attachment->points[i])), tint, uv});
        }
        context.device.DrawTriangles(texture, vertices_, attachment->indices);
    }
}

}  // namespace engine

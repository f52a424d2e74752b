/*
 * Keeps parent-relative positions, rotations and scales in a tree and derives world values from
 * them on demand. A setter that changes a local value marks the transform and its descendants
 * stale, and the next world read pulls fresh values down from the parents. World pose and matrix
 * have separate stale flags, so either can be current without the other. World setters convert
 * into the parent's space and store only local values. Changes to parent links or sibling order
 * also bump HierarchyVersion.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <bit>

#include "engine/scene/game_object.h"
#include "engine/scene/hierarchy_version.h"

namespace engine {
namespace {
// Process-wide, so a stamp taken anywhere is newer than every stamp handed out before it.
uint64_t g_lastStamp = 0;

uint64_t NextStamp() {
    // The first stamp is 1, so 0 is never handed out.
    return ++g_lastStamp;
}

// Bitwise, so a value written back unchanged (or a NaN left alone) is no move.
bool Same(float a, float b) {
    // Zero and negative zero differ in bits, so replacing one with the other counts as a change.
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool Same(Vec3 a, Vec3 b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}

}  // namespace

Transform::Transform(GameObject& owner) : gameObject_(owner), stamp_(NextStamp()) {}

uint64_t Transform::newestStamp() {
    return g_lastStamp;
}

void Transform::SetLocalPosition(Vec3 local) {
    if (Same(local, localPosition_)) return;
    localPosition_ = local;
    MarkStale();
}

void Transform::SetLocalRotation(float degrees) {
    if (Same(degrees, localRotation_)) return;
    localRotation_ = degrees;
    MarkStale();
}

void Transform::SetLocalScale(Vec3 local) {
    if (Same(local, localScale_)) return;
    localScale_ = local;
    MarkStale();
}

void Transform::MarkStale() {
    if (stale_ && matrixStale_) return;  // so is everything below
    stale_ = matrixStale_ = true;
    // Several changes with no read between them share one stamp. poseStamp() makes the pose
    // current first, so the next change after it takes a new one.
    stamp_ = NextStamp();
    for (Transform* child : children_)
        child->MarkStale();
}

void Transform::Recompute() const {
    if (parent_) {
        const WorldPose& above = parent_->World();
        // The parent's whole matrix places x and y, so its rotation and scale move the child,
        // while depth is merely summed. Rotation is not wrapped: 350 under 20 reads 370.
        world_.position = {parent_->LocalToWorld().Apply(localPosition_.xy()),
                           localPosition_.z + above.position.z};
        world_.rotation = localRotation_ + above.rotation;
        world_.scale = {localScale_.x * above.scale.x, localScale_.y * above.scale.y};
    } else {
        world_ = {localPosition_, localRotation_, localScale_.xy()};
    }
    stale_ = false;
}

const Affine2& Transform::LocalToWorld() const {
    if (matrixStale_) {
        // The parent's matrix stands on the left, so a point goes through the local transform
        // first.
        matrix_ = parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
        matrixStale_ = false;
    }
    return matrix_;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->gameObject().name == name) return child;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the erase, so the size is the last valid slot: with A, B, C, moving A to 2 or
    // to 9 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    HierarchyVersion::Bump();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

// A transform counts as its own child here, which SetParent's cycle check also covers.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Local values stay as they are, so the world pose may jump; SetParent restores it when asked.
void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
    MarkStale();
    HierarchyVersion::Bump();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A cycle would make the walks up and down the tree endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before Detach, while the old parent still contributes to these values.
    Vec3 worldPosition = position();
    float worldRotation = rotation();
    Vec2 worldScale = lossyScale();
    bool wasActive = gameObject_.activeInHierarchy();
    Detach();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    // Needed when this was a root, since Detach then returned without marking anything.
    MarkStale();
    HierarchyVersion::Bump();
    if (worldPositionStays) {
        Vec2 parentScale = parent ? parent->lossyScale() : Vec2{1, 1};
        // World scale 3 under a parent scale of 2 becomes 1.5; a zero parent scale gives 0 instead
        // of dividing by it.
        SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0, localScale_.z});
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    gameObject_.OnHierarchyActiveMaybeChanged(wasActive);
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    Vec2 xy = parent_->WorldToLocal().Apply(world.xy());
    SetLocalPosition({xy, world.z - parent_->position().z});
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(worldDegrees - (parent_ ? parent_->rotation() : 0.0f));
}

void Transform::SetPositionAndRotation(Vec2 world, float worldDegrees) {
    Vec2 local = world;
    float degrees = worldDegrees;
    if (parent_) {
        local = parent_->WorldToLocal().Apply(world);
        degrees -= parent_->rotation();
    }
    // Compared as local values, so a moved parent can turn an unchanged world pose into a real
    // change.
    if (Same(local.x, localPosition_.x) && Same(local.y, localPosition_.y) && Same(degrees, localRotation_))
        return;
    localPosition_ = {local, localPosition_.z};
    localRotation_ = degrees;
    MarkStale();
}

}  // namespace engine

#include "engine/scene/transform.h"

#include <algorithm>
#include <bit>

#include "engine/scene/game_object.h"

namespace engine {
namespace {
// Process-wide, so a stamp taken anywhere is newer than every stamp handed out before it.
uint64_t g_lastStamp = 0;
}  // namespace

Transform::Locals Transform::locals() const {
    return {std::bit_cast<uint32_t>(localPosition.x), std::bit_cast<uint32_t>(localPosition.y),
            std::bit_cast<uint32_t>(localPosition.z), std::bit_cast<uint32_t>(localRotation),
            std::bit_cast<uint32_t>(localScale.x),    std::bit_cast<uint32_t>(localScale.y),
            std::bit_cast<uint32_t>(localScale.z)};
}

bool Transform::LocalsUnchanged() const {
    // Field by field, straight from the members: no copy to compare against.
    const float values[] = {localPosition.x, localPosition.y, localPosition.z, localRotation,
                            localScale.x,    localScale.y,    localScale.z};
    for (size_t i = 0; i < seenLocals_.size(); ++i) {
        if (std::bit_cast<uint32_t>(values[i]) != seenLocals_[i]) return false;
    }
    return stamp_ != 0;
}

void Transform::Moved() const {
    stamp_ = ++g_lastStamp;
}

uint64_t Transform::poseStamp() const {
    uint64_t newest = 0;
    for (const Transform* t = this; t; t = t->parent_) {
        // Bitwise, so a value written back unchanged (or a NaN left alone) is no move.
        if (!t->LocalsUnchanged()) {
            t->seenLocals_ = t->locals();
            t->Moved();
        }
        newest = std::max(newest, t->stamp_);
    }
    return newest;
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
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
    Moved();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    Vec3 worldPosition = position();
    float worldRotation = rotation();
    Vec2 worldScale = lossyScale();
    bool wasActive = gameObject_.activeInHierarchy();
    Detach();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    Moved();
    if (worldPositionStays) {
        Vec2 parentScale = parent ? parent->lossyScale() : Vec2{1, 1};
        localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                      parentScale.y != 0 ? worldScale.y / parentScale.y : 0, localScale.z};
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    gameObject_.OnHierarchyActiveMaybeChanged(wasActive);
}

Affine2 Transform::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    for (const Transform* p = parent_; p; p = p->parent_)
        m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    float z = localPosition.z;
    for (const Transform* p = parent_; p; p = p->parent_)
        z += p->localPosition.z;
    Vec2 xy = parent_ ? parent_->LocalToWorld().Apply(localPosition.xy()) : localPosition.xy();
    return {xy, z};
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    Vec2 xy = parent_->WorldToLocal().Apply(world.xy());
    localPosition = {xy, world.z - parent_->position().z};
}

float Transform::rotation() const {
    float r = localRotation;
    for (const Transform* p = parent_; p; p = p->parent_)
        r += p->localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

Vec2 Transform::lossyScale() const {
    Vec2 s = localScale.xy();
    for (const Transform* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale.x, s.y * p->localScale.y};
    return s;
}

}  // namespace engine

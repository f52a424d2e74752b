#pragma once
// Position (with z for draw depth), rotation about z in degrees and scale of an object, relative to its
// parent; world values are composed through the parents on demand.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/object.h"

namespace engine {

class GameObject;

class Transform final : public Object {
  public:
    explicit Transform(GameObject& owner) : gameObject_(owner) {}

    GameObject& gameObject() const { return gameObject_; }

    Vec3 localPosition;
    float localRotation = 0;  ///< degrees about z, counter-clockwise
    Vec3 localScale{1, 1, 1};

    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept (rotation and position, scale
    /// approximately).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    /// First direct child with that name, or nullptr.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;

    Vec3 position() const;
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3(world, position().z)); }
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;

    /// Changes whenever the world pose may have: a local value of this transform or of a parent, or a
    /// re-parenting at or above it. An unchanged stamp means an unchanged world pose, so a caller that keeps
    /// the last stamp it saw can skip recomputing; costs one comparison per level, no matrix work.
    uint64_t poseStamp() const;

    Affine2 LocalMatrix() const { return Affine2::TRS(localPosition.xy(), localRotation, localScale.xy()); }
    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

  private:
    friend class Scene;
    void Detach();

    using Locals = std::array<uint32_t, 7>;  // bit patterns
    Locals locals() const;
    bool LocalsUnchanged() const;
    void Moved() const;

    GameObject& gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The local values when the stamp was last taken (lazily, by poseStamp), and that stamp.
    mutable Locals seenLocals_ = locals();
    mutable uint64_t stamp_ = 0;
};

}  // namespace engine

#pragma once
// Position (with z for draw depth), rotation about z in degrees and scale of an object, relative to its
// parent; world values are composed through the parents and cached.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/object.h"

namespace engine {

class GameObject;

class Transform final : public Object {
  public:
    explicit Transform(GameObject& owner);

    GameObject& gameObject() const { return gameObject_; }

    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 local);
    float localRotation() const { return localRotation_; }  ///< degrees about z, counter-clockwise
    void SetLocalRotation(float degrees);
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(Vec3 local);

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

    // World values are cached and read in constant time once computed; a local change or a re-parenting
    // marks the transform and everything below it stale, and the next read recomputes from the parent.
    Vec3 position() const { return World().position; }
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3(world, position().z)); }
    float rotation() const { return World().rotation; }
    void SetRotation(float worldDegrees);
    /// Both at once, keeping the local depth: one change for a body's pose written back after a step.
    void SetPositionAndRotation(Vec2 world, float worldDegrees);
    Vec2 lossyScale() const { return World().scale; }

    /// Changes whenever the world pose may have: a local value of this transform or of a parent, or a
    /// re-parenting at or above it. An unchanged stamp means an unchanged world pose, so a caller that keeps
    /// the last stamp it saw can skip recomputing.
    uint64_t poseStamp() const {
        World();
        return stamp_;
    }
    /// The newest stamp any transform holds: while it stays the same, no world pose anywhere has changed.
    static uint64_t newestStamp();

    Affine2 LocalMatrix() const {
        return Affine2::TRS(localPosition_.xy(), localRotation_, localScale_.xy());
    }
    const Affine2& LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

  private:
    friend class Scene;
    void Detach();

    // The matrix is kept apart: a pose needs only the parent's matrix, so a root's pose costs no
    // trigonometry.
    struct WorldPose {
        Vec3 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };
    const WorldPose& World() const {
        if (stale_) Recompute();
        return world_;
    }
    void Recompute() const;
    /// Marks this transform and everything below it stale. Making either value current makes the
    /// parent's matrix current first, so below a transform whose pose and matrix are both stale,
    /// everything is stale.
    void MarkStale();

    GameObject& gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    mutable WorldPose world_;
    mutable Affine2 matrix_;
    mutable bool stale_ = true;
    mutable bool matrixStale_ = true;
    uint64_t stamp_;
};

}  // namespace engine

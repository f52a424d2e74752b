#pragma once
// Base of the 2D colliders. A collider's shapes join the Rigidbody2D on its object or the nearest parent
// that has one; a collider with no such body gets a static body of its own that follows its transform.
// Fixtures exist while the collider is active and enabled (disabling destroys them). Shapes are built from
// the collider's world transform (offset, rotation and scale) at the time they are made; changing a shape
// setting rebuilds them.

#include <box2d/box2d.h>

#include <vector>

#include "engine/math/vec.h"
#include "engine/physics/synced_pose.h"
#include "engine/scene/component.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// A trigger is a sensor: it reports OnTriggerEnter2D and never pushes.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    float density() const { return density_; }
    void SetDensity(float density);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    /// The body this collider's shapes join, or null when it stands on its own static body.
    Rigidbody2D* attachedRigidbody() const;
    /// Exact test of a world point against the live shapes (false while disabled).
    bool OverlapPoint(Vec2 world) const;

    /// Internal: the live fixtures (empty while disabled or while the body is missing).
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    /// Internal: rebuilds the fixtures on the body they belong to now (or drops them).
    void Refresh();
    /// Internal: the body that carried the fixtures is being destroyed.
    void ForgetFixtures();
    /// Internal: takes the object's layer again and lets Box2D re-filter the contacts (layer or matrix
    /// changed).
    void Refilter();
    /// Internal: the layer the contact filter sees (the object's layer when the fixtures were made).
    int filterLayer() const { return filterLayer_; }
    /// Internal: a standalone collider pushes its moved transform to its own static body (the test inline,
    /// as for bodies).
    void SyncStandalone() {
        if (ownBody_ && synced_.MayHaveMoved(transform())) PushPose();
    }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// Shapes in the body's frame; `toBody` maps the collider's local space (offset not applied) to it.
    struct Shapes {
        std::vector<b2CircleShape> circles;
        std::vector<b2PolygonShape> polygons;
    };
    virtual void BuildShapes(const Affine2& toBody, Shapes& out) const = 0;
    static std::vector<const b2Shape*> AllShapes(const Shapes& shapes);
    /// A shape setting changed: rebuilds while live, also when the old shapes were all refused.
    void Rebuild() {
        if (live_) Refresh();
    }
    /// Adds a convex polygon (local points, offset applied here), split into pieces Box2D can hold; a
    /// degenerate one is logged and skipped.
    void AddConvex(const std::vector<Vec2>& local, const Affine2& toBody, Shapes& out) const;

  private:
    void PushPose();
    void DestroyFixtures();
    void DestroyOwnBody();

    std::vector<b2Fixture*> fixtures_;
    bool live_ = false;  // between OnEnable and OnDisable
    int filterLayer_ = 0;
    b2Body* ownBody_ = nullptr;  // only for a collider without a Rigidbody2D
    Vec2 offset_;
    bool isTrigger_ = false;
    float density_ = 1, friction_ = 0.4f, bounciness_ = 0;
    SyncedPose synced_;
};

}  // namespace engine

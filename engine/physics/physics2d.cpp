/*
 * Answers overlap and line queries against the Box2D world. Each overlap query builds a box for
 * the broad phase, and Query syncs moved transforms, gathers the fixtures that pass the mask and
 * an exact test, removes duplicates and sorts by scene order. LinecastAll joins a point query at
 * its start with a ray cast and orders the result by distance. The single-result forms take the
 * front of the full list.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool InMask(const Collider2D& collider, LayerMask mask) {
    return (PhysicsLayers::Bit(collider.gameObject().layer) & mask) != 0;
}

// Collects the colliders whose fixtures in an AABB pass an exact test.
template <class Test>
class AabbQuery final : public b2QueryCallback {
  public:
    AabbQuery(LayerMask mask, Test test) : mask_(mask), test_(test) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = ColliderOf(fixture);
        if (c && InMask(*c, mask_) && test_(*fixture)) hits.push_back(c);
        // True keeps the broad phase going; false would end the query at this fixture.
        return true;
    }
    std::vector<Collider2D*> hits;

  private:
    LayerMask mask_;
    Test test_;
};

template <class Test>
std::vector<Collider2D*> Query(b2AABB box, LayerMask mask, Test test) {
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.SyncTransforms();
    AabbQuery<Test> query(mask, test);
    world.world().QueryAABB(&query, box);
    // A compound collider reports once per piece.
    std::sort(query.hits.begin(), query.hits.end());
    query.hits.erase(std::unique(query.hits.begin(), query.hits.end()), query.hits.end());
    // The pointer order only brought duplicates together for std::unique and says nothing about
    // the scene, so it is replaced here.
    Physics2D::SortBySceneOrder(query.hits);
    // The vector is a member of a local object, so without std::move it would be copied on return.
    return std::move(query.hits);
}

class RayQuery final : public b2RayCastCallback {
  public:
    explicit RayQuery(LayerMask mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
        Collider2D* c = ColliderOf(fixture);
        if (c && InMask(*c, mask_)) {
            // A compound collider can be hit once per piece, in no set order. Keeping the smallest
            // fraction gives its nearest point: hits at 0.6 and 0.3 leave 0.3.
            auto [it, added] = nearest.try_emplace(c, fraction);
            if (!added) it->second = std::min(it->second, fraction);
        }
        return 1;  // keep going: we want every hit
    }
    std::unordered_map<Collider2D*, float> nearest;

  private:
    LayerMask mask_;
};

// Scene order key: index among the roots, then sibling indices down to the object.
std::vector<int> SceneKey(const GameObject& object, const std::unordered_map<const GameObject*, int>& roots) {
    // Built from the object upwards, then reversed: the third child of the second root pushes 2,
    // then 1, and ends as {1, 2}. A parent's key is a prefix of its children's keys, so it sorts
    // before them.
    std::vector<int> key;
    const Transform* t = &object.transform();
    for (; t->parent(); t = t->parent())
        key.push_back(t->GetSiblingIndex());
    auto it = roots.find(&t->gameObject());
    key.push_back(it == roots.end() ? 0 : it->second);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

void Physics2D::SortBySceneOrder(std::vector<Collider2D*>& colliders) {
    if (colliders.size() < 2) return;
    std::unordered_map<const GameObject*, int> roots;
    int index = 0;
    for (GameObject* root : Scene::Current().Roots())
        roots[root] = index++;
    // Keys are worked out once per collider, not on each comparison. The id index separates
    // colliders on the same object, whose scene keys are equal.
    std::map<const Collider2D*, std::pair<std::vector<int>, uint32_t>> keys;
    for (Collider2D* c : colliders)
        keys[c] = {SceneKey(c->gameObject(), roots), c->id().index};
    std::stable_sort(colliders.begin(), colliders.end(),
                     [&](const Collider2D* a, const Collider2D* b) { return keys[a] < keys[b]; });
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at({center.x, center.y}, b2Rot(0));
    // A circle at (2, 1) with radius 0.5 gives the box (1.5, 0.5) to (2.5, 1.5). Its corners lie
    // outside the circle, so the overlap test below still has to decide.
    b2AABB box{{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
    return Query(box, mask, [&](b2Fixture& f) {
        return b2TestOverlap(&circle, 0, f.GetShape(), 0, at, f.GetBody()->GetTransform());
    });
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    // The full query is needed even for one result, as the first in scene order is known only
    // after sorting.
    auto hits = OverlapCircleAll(center, radius, mask);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask) {
    b2Vec2 p{point.x, point.y};
    // A box of no size is enough to find candidates, since broad-phase boxes enclose their shapes;
    // TestPoint then settles each one.
    b2AABB box{p, p};
    return Query(box, mask, [&](b2Fixture& f) { return f.TestPoint(p); });
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    auto hits = OverlapPointAll(point, mask);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::LinecastAll(Vec2 a, Vec2 b, LayerMask mask) {
    std::vector<Collider2D*> hits = OverlapPointAll(a, mask);  // Box2D's ray cast misses shapes holding a
    if (a == b) return hits;
    RayQuery ray(mask);
    // Relies on OverlapPointAll above having synced the transforms; the ray cast does not do so
    // itself.
    PhysicsWorld::Instance().world().RayCast(&ray, {a.x, a.y}, {b.x, b.y});
    // A collider holding the start counts as distance 0, even if the ray also hit another of its
    // pieces further on.
    for (Collider2D* c : hits)
        ray.nearest[c] = 0;
    hits.clear();
    for (auto& [c, fraction] : ray.nearest)
        hits.push_back(c);
    SortBySceneOrder(hits);
    // The stable sort keeps the scene order from the line above for colliders at equal fractions,
    // such as several that contain a.
    std::stable_sort(hits.begin(), hits.end(),
                     [&](Collider2D* x, Collider2D* y) { return ray.nearest[x] < ray.nearest[y]; });
    return hits;
}

}  // namespace engine

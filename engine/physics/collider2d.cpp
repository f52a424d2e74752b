/*
 * Turns a collider's settings and transform into Box2D fixtures. Refresh is the centre: it drops
 * the old fixtures, picks the Rigidbody2D's body or a static one of its own, gets shapes from the
 * subclass through BuildShapes, and creates fixtures from the usable ones. Enabling, disabling and
 * shape changes lead there, while density, friction, bounciness and the trigger flag are written
 * straight to existing fixtures. Refresh queues itself through RunUnlocked while the world is
 * locked.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/debug_log.h"
#include "engine/math/polygon.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Box2D merges vertices closer than half its linear slop; weld a little more eagerly so no polygon we hand it
// collapses below three vertices.
constexpr float kWeldDistance = b2_linearSlop;
// Smallest area, measured in the body's frame, that a whole polygon or one fan piece may have.
constexpr float kMinArea = 1e-5f;
// Far beyond any board; Box2D's float geometry falls apart well before the numbers overflow.
constexpr float kMaxCoordinate = 1e4f;

bool Sound(Vec2 p) {
    return std::abs(p.x) <= kMaxCoordinate && std::abs(p.y) <= kMaxCoordinate;  // false for NaN too
}

// Box2D centres a body's inertia on its centre of mass after every fixture it adds and aborts when that
// leaves nothing (mass far from the body's origin, float cancellation). Replays that sum as Box2D does it.
bool KeepsInertia(const b2Body& body, const std::vector<b2MassData>& added) {
    // Only a dynamic body that may rotate needs rotational inertia.
    if (body.GetType() != b2_dynamicBody || body.IsFixedRotation()) return true;
    std::vector<b2MassData> parts;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() == 0) continue;
        b2MassData data;
        f->GetMassData(&data);
        parts.push_back(data);
    }
    for (const b2MassData& data : added) {
        parts.push_back(data);
        float mass = 0, inertia = 0;
        b2Vec2 centre(0, 0);
        for (const b2MassData& part : parts) {
            mass += part.mass;
            centre += part.mass * part.center;
            inertia += part.I;
        }
        if (mass > 0) centre *= 1.0f / mass;
        // The negated comparison makes a NaN count as a failure too.
        if (inertia > 0 && !(inertia - mass * b2Dot(centre, centre) > 0)) return false;
    }
    return true;
}

// Counter-clockwise convex hull (monotone chain).
std::vector<Vec2> Hull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    // Lower chain, left to right. A point that does not make a strict left turn is popped, so
    // points on a straight edge drop out.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Vec2::Cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0)
            --k;
        h[k++] = p[i];
    }
    // Upper chain, right to left; `lower` keeps its pops from eating into the finished lower
    // chain. p must not be empty, or p.size() - 1 wraps around; AddConvex passes at least three
    // points.
    for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Vec2::Cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0)
            --k;
        h[k++] = p[i];
    }
    // The upper chain ends on the starting point again, so that duplicate is cut off.
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

std::string Where(const Component& c) {
    return "collider on '" + c.gameObject().name + "'";
}

}  // namespace

Collider2D::~Collider2D() {
    // Fixtures go before the body: Box2D frees a body's fixtures with it, which would leave
    // fixtures_ dangling.
    DestroyFixtures();
    DestroyOwnBody();
}

void Collider2D::OnEnable() {
    live_ = true;
    // The request may run after the collider has died or been switched off again; the Ref covers
    // the first case and the live_ test the second.
    PhysicsWorld::Instance().RunUnlocked([self = Ref<Collider2D>(this)] {
        if (self && self->live_) self->Refresh();
    });
}

void Collider2D::OnDisable() {
    // Cleared before the request, so Refresh only tears down. If the collider is enabled again
    // before a queued request runs, the request does nothing.
    live_ = false;
    PhysicsWorld::Instance().RunUnlocked([self = Ref<Collider2D>(this)] {
        if (self && !self->live_) self->Refresh();
    });
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

void Collider2D::Refresh() {
    // Box2D does not allow bodies or fixtures to be created or destroyed during a step, so the
    // whole refresh is queued and reads the state afresh when it runs.
    if (PhysicsWorld::Instance().isLocked()) {
        PhysicsWorld::Instance().RunUnlocked([self = Ref<Collider2D>(this)] {
            if (self) self->Refresh();
        });
        return;
    }
    DestroyFixtures();
    if (!live_ || gameObject().isDestroying()) {
        DestroyOwnBody();
        return;
    }
    b2Body* body;
    Transform* frame;
    if (Rigidbody2D* rb = attachedRigidbody()) {
        // A collider that stood alone may have gained a Rigidbody2D; its static body must go or it
        // would linger empty.
        DestroyOwnBody();
        if (!rb->body()) return;  // the body comes later and refreshes its colliders then
        rb->SyncToBody();
        body = rb->body();
        frame = &rb->transform();
    } else {
        // An existing own body is kept and only its fixtures are remade. A new b2BodyDef is static
        // by default, and later moves arrive through SyncStandalone.
        if (!ownBody_) {
            if (!synced_.Take(transform()))
                Debug::LogWarning(Where(*this) + ": pose is not finite; placed at the origin");
            b2BodyDef def;
            def.position = {synced_.position.x, synced_.position.y};
            def.angle = synced_.rotation * kDeg2Rad;
            ownBody_ = PhysicsWorld::Instance().world().CreateBody(&def);
            PhysicsWorld::Instance().AddStandalone(*this);
        }
        body = ownBody_;
        frame = &transform();
    }
    // The body's frame is its object's position and rotation, without scale.
    Affine2 bodyFrame = Affine2::TRS(frame->position().xy(), frame->rotation(), {1, 1});
    // Local to world, then world to body. For a collider on the body's own object, position and
    // rotation cancel and only the scale remains; on a child, its placement relative to the body
    // remains as well.
    Affine2 toBody = bodyFrame.Inverse() * transform().LocalToWorld();

    Shapes shapes;
    BuildShapes(toBody, shapes);
    // AddConvex vets its polygon points itself, so only circles are tested here. A NaN radius
    // fails the comparisons and is dropped.
    std::erase_if(shapes.circles, [&](const b2CircleShape& c) {
        bool sound = Sound({c.m_p.x, c.m_p.y}) && c.m_radius > 0 && c.m_radius <= kMaxCoordinate;
        if (!sound) Debug::LogWarning(Where(*this) + ": circle out of reach or not finite; skipped");
        return !sound;
    });
    std::vector<const b2Shape*> all = AllShapes(shapes);
    if (density_ > 0) {
        std::vector<b2MassData> added;
        added.reserve(all.size());
        for (const b2Shape* shape : all) {
            b2MassData data;
            shape->ComputeMass(&data, density_);
            added.push_back(data);
        }
        // Tested before the first CreateFixture, so a refusal leaves the collider with no fixtures
        // rather than some of them.
        if (!KeepsInertia(*body, added)) {
            Debug::LogWarning(Where(*this) + ": shapes leave the body no inertia to turn with; skipped");
            return;
        }
    }
    // Box2D works the body's mass out again after every fixture with a density: the fixtures are made
    // weightless and given their density afterwards, so a compound shape costs one reckoning, not one each.
    b2FixtureDef def;
    def.density = 0;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    filterLayer_ = gameObject().layer;
    // ContactRecorder casts this value back to Collider2D*, so it must be stored from a pointer of
    // exactly that type.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_.reserve(all.size());
    for (const b2Shape* shape : all) {
        def.shape = shape;
        fixtures_.push_back(body->CreateFixture(&def));
    }
    if (density_ > 0) SetDensity(density_);
}

// The pointers lead into the vectors of `shapes`, so they hold only while it lives unchanged. That
// is enough for Refresh, since CreateFixture clones the shape.
std::vector<const b2Shape*> Collider2D::AllShapes(const Shapes& shapes) {
    std::vector<const b2Shape*> all;
    all.reserve(shapes.circles.size() + shapes.polygons.size());
    for (const b2CircleShape& c : shapes.circles)
        all.push_back(&c);
    for (const b2PolygonShape& p : shapes.polygons)
        all.push_back(&p);
    return all;
}

// Drops the pointers without DestroyFixture: Box2D frees the fixtures with their body, and
// destroying them again would touch freed memory.
void Collider2D::ForgetFixtures() {
    fixtures_.clear();
}

void Collider2D::DestroyFixtures() {
    // Asks each fixture for its body instead of using attachedRigidbody, which may name a
    // different one after the object changed parents.
    for (b2Fixture* f : fixtures_)
        f->GetBody()->DestroyFixture(f);
    fixtures_.clear();
}

void Collider2D::DestroyOwnBody() {
    if (!ownBody_) return;
    PhysicsWorld::Instance().world().DestroyBody(ownBody_);
    PhysicsWorld::Instance().RemoveStandalone(*this);
    ownBody_ = nullptr;
}

// The layer is stored first so that the contact filter sees the new value when Box2D filters
// again; the fixtures themselves stay.
void Collider2D::Refilter() {
    filterLayer_ = gameObject().layer;
    for (b2Fixture* f : fixtures_)
        f->Refilter();
}

// Reached from SyncStandalone after its inline test; Update decides whether there is a pose to
// push. ownBody_ must exist, which that caller checks.
void Collider2D::PushPose() {
    if (!synced_.Update(transform())) return;
    ownBody_->SetTransform({synced_.position.x, synced_.position.y}, synced_.rotation * kDeg2Rad);
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    // Pending transform changes go to the bodies first, so the point is tested against current
    // poses.
    PhysicsWorld::Instance().SyncTransforms();
    return std::any_of(fixtures_.begin(), fixtures_.end(), [&](b2Fixture* f) {
        return f->TestPoint({world.x, world.y});
    });
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    // While disabled only the value is kept; the next OnEnable builds with it.
    if (live_) Refresh();
}

void Collider2D::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    // Switched in place without a rebuild. With no fixtures only the flag is stored, and Refresh
    // passes it on as isSensor.
    for (b2Fixture* f : fixtures_)
        f->SetSensor(trigger);
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    for (b2Fixture* f : fixtures_)
        f->SetDensity(density);
    // Changing a fixture's density does not update its body's mass, so that is done once after the
    // loop. All fixtures share one body, so the first one leads to it.
    if (!fixtures_.empty()) fixtures_.front()->GetBody()->ResetMassData();
}

// Box2D mixes friction when a contact is created, so contacts already touching keep their old
// value; the same goes for restitution below.
void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : fixtures_)
        f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_)
        f->SetRestitution(bounciness);
}

void Collider2D::AddConvex(const std::vector<Vec2>& local, const Affine2& toBody, Shapes& out) const {
    std::vector<Vec2> points;
    points.reserve(local.size());
    for (Vec2 p : local) {
        // The offset is added in local space, so the object's scale and rotation apply to it as
        // well.
        Vec2 q = toBody.Apply(p + offset_);
        if (!Sound(q)) {
            Debug::LogWarning(Where(*this) + ": polygon point out of reach or not finite; polygon skipped");
            return;
        }
        // Compared with every point kept so far, not just the previous one, so a closing point
        // that repeats the first is welded too.
        bool near = std::any_of(points.begin(), points.end(),
                                [&](Vec2 o) { return (o - q).SqrLength() < kWeldDistance * kWeldDistance; });
        if (!near) points.push_back(q);
    }
    // The sign is ignored because clockwise input or a mirroring scale makes the area negative.
    if (points.size() < 3 || !(std::abs(SignedArea(points)) >= kMinArea)) {
        Debug::LogWarning(Where(*this) + ": polygon of " + std::to_string(local.size()) +
                          " points has no area; skipped");
        return;
    }
    if (!IsConvex(points)) {
        Debug::LogWarning(Where(*this) + ": polygon is not convex; using its convex hull");
    }
    // Runs for convex input as well: it makes the winding counter-clockwise and removes points
    // lying on straight edges.
    points = Hull(std::move(points));
    // Box2D holds at most b2_maxPolygonVertices per polygon: fan a larger one into pieces that share the
    // first vertex.
    constexpr size_t kMax = b2_maxPolygonVertices;
    // Each piece takes point 0 plus up to kMax - 1 others, and stepping by kMax - 2 makes
    // neighbours share an edge. With kMax = 8, ten points give 0, 1..7 and 0, 7..9.
    for (size_t start = 1; start + 1 < points.size(); start += kMax - 2) {
        size_t end = std::min(points.size(), start + kMax - 1);
        Vec2 fan[kMax];
        b2Vec2 piece[kMax];
        int count = 0;
        fan[count++] = points[0];
        for (size_t i = start; i < end; ++i)
            fan[count++] = points[i];
        // A piece can be too thin even when the whole polygon is not; only that piece is left out.
        if (!(std::abs(SignedArea({fan, static_cast<size_t>(count)})) >= kMinArea)) continue;  // a sliver
        for (int i = 0; i < count; ++i)
            piece[i] = {fan[i].x, fan[i].y};
        b2PolygonShape shape;
        shape.Set(piece, count);
        out.polygons.push_back(shape);
    }
}

}  // namespace engine

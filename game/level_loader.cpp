#include "game/level_loader.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "core/pose_handler.h"
#include "core/step.h"
#include "core/ui_factory.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/log/debug_log.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text_rasterizer.h"
#include "game/board_cues.h"
#include "game/board_layers.h"
#include "game/curved_line_point.h"
#include "game/curved_line_renderer.h"
#include "game/game_controller.h"
#include "game/hole.h"
#include "game/items.h"
#include "game/key.h"
#include "game/level.h"
#include "game/level_parser.h"
#include "game/level_source.h"
#include "game/line_draw.h"
#include "game/lock.h"
#include "game/move_around.h"
#include "game/move_object.h"
#include "game/node.h"
#include "game/plank_feel.h"
#include "game/plank_renderer.h"
#include "game/plank_shape.h"
#include "game/screw.h"
#include "game/wood.h"

namespace pinwood {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// A slot's tap collider lies in front of the planks (a tap on a covered slot must reach it) and behind the
// screws; its picture lies behind everything.
constexpr float kSlotZ = -1;
constexpr float kSlotLookZ = 2;
// The outline of a covered slot lies in front of every plank and behind the screws; the glow of a slot a
// raised screw may take lies behind the slot's picture.
constexpr float kSlotCoverZ = -0.95f;
constexpr float kSlotGlowZ = 2.5f;
constexpr float kHintZ = -3;
// Characters stand in front of every plank (a figure behind the wood hides the board and is hidden by it)
// and behind the covered slots' outlines and the screws. The checker keeps them off resting planks.
constexpr float kCharacterZ = -0.92f;
constexpr float kTapRadius = 0.3f;
// Picture sizes in board units (slots, markers) or world units (planks' hole rims).
constexpr float kSlotSize = 0.6f;
constexpr float kLockedSlotSize = 0.66f;
constexpr float kSlotGlowSize = 1.1f;
constexpr float kSlotCoverSize = 0.72f;
constexpr float kRimDiameter = 0.36f;
constexpr float kMarkerSize = 0.45f;
// The key's drawing is about as wide as its trigger, so a plank seen touching the key opens it.
constexpr float kKeySize = 0.6f;
constexpr float kKeyReach = 0.25f;

// `local` is relative to the parent, so depths add up along the tree and a child of the board
// object is scaled with it. The scene owns the new object; callers receive a reference to go on
// configuring it.
GameObject& Child(std::string name, engine::Transform& parent, Vec3 local, bool active = true) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    object.transform().SetLocalPosition(local);
    if (!active) object.SetActive(false);
    return object;
}

// A tap area or a pick-up trigger.
engine::CircleCollider2D& TriggerCircle(GameObject& object, float radius) {
    return object.AddComponent<engine::CircleCollider2D>(radius, true);
}

// A missing picture is reported once and leaves its user plain: a blank sprite, an untextured line.
std::shared_ptr<engine::Texture> Picture(const GameObject& user, const std::string& path) {
    auto picture = engine::Resources::Load<engine::Texture>(path);
    // The report is keyed by the path alone, so twenty slots lacking one picture give a single
    // warning that names the first of them. It is consulted after a failed load, so a picture that
    // loads leaves no mark.
    if (!picture && engine::Resources::FirstReport("picture " + path))
        engine::Debug::LogWarning(user.name + ": no picture " + path);
    return picture;
}

engine::SpriteRenderer& Sprite(GameObject& object, const std::string& path, float size) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = Picture(object, path);
    sprite.size = Vec2(size, size);
    return sprite;
}

// A moving obstacle: a kinematic body on the default layer, so it touches the planks of every layer.
GameObject& Obstacle(const std::string& name, engine::Transform& root, const std::vector<Vec2>& outline,
                     Color color, float scale, Vec2 at) {
    // The object hangs under the unscaled root, so the outline has to be scaled here. It stays
    // relative to the piece's own centre; `at` must arrive already scaled.
    std::vector<Vec2> shape;
    for (Vec2 p : outline)
        shape.push_back(p * scale);
    // Nearer than the planks: layer 7 lies at -0.8, less 0.001 for each step of plank index.
    GameObject& object = Child(name, root, Vec3(at, -0.95f));
    object.tag = "Obstacle";
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    // Kinematic, so planks and gravity cannot push the obstacle off its course while it still
    // pushes them.
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    object.AddComponent<engine::PolygonCollider2D>(std::vector<std::vector<Vec2>>{shape});
    object.AddComponent<PlankRenderer>().Build(color, 0, shape, {}, 0, {});
    return object;
}

// The board's short bursts: a picture from "Particles/", how many, how far they fly and how they fade.
struct Burst {
    // `picture` is a full resource path. The second argument of the end colours is the alpha, and
    // 0 there makes the particles fade out rather than vanish.
    const char* picture;
    int count;
    float speed, lifetime, size, gravity;
    Color start, end;
};
constexpr Burst kBlocked{"Particles/spark",      10, 1.6f, 0.45f, 0.3f, 0, Color::Hex(0xff6a3c),
                         Color::Hex(0xff2a1c, 0)};
constexpr Burst kRaise{"Particles/glow",       6, 0.6f, 0.3f, 0.22f, 0, Color::Hex(0xfff1b8),
                       Color::Hex(0xffffff, 0)};
constexpr Burst kSeat{"Particles/dust",       8, 0.9f, 0.35f, 0.16f, 1.5f, Color::Hex(0xe8d2b0),
                      Color::Hex(0xc8a47a, 0)};
// Per frame of a trip: glows that stay where the screw passed and fade fast, a streak behind it.
constexpr Burst kTrail{"Particles/glow",       2, 0.1f, 0.09f, 0.42f, 0, Color::Hex(0xfff1b8, 0.75f),
                       Color::Hex(0xffffff, 0)};
constexpr Burst kCollect{"Particles/glow",       16, 1.4f, 0.7f, 0.3f, 0, Color::Hex(0xfff1b8),
                         Color::Hex(0xffe070, 0)};
constexpr Burst kLockBreak{"Particles/spark",      14, 2.2f, 0.6f, 0.25f, 3, Color::Hex(0xffd27f),
                           Color::Hex(0xffb040, 0)};

engine::ParticleSystem& Effect(engine::Transform& parent, const Burst& burst) {
    GameObject& object = Child("Particle", parent, {0, 0, -0.5f});
    auto& effect = object.AddComponent<engine::ParticleSystem>();
    effect.texture = engine::Resources::Load<engine::Texture>(burst.picture);
    effect.burstCount = burst.count;
    effect.startSpeed = burst.speed;
    effect.lifetime = burst.lifetime;
    effect.startSize = burst.size;
    // Particles shrink to 40% over their life: a start size of 0.3 ends at 0.12.
    effect.endSize = burst.size * 0.4f;
    effect.gravity = burst.gravity;
    effect.startColor = burst.start;
    effect.endColor = burst.end;
    return effect;
}

// Poses refer to objects by name. Only objects in `named` can be found, and when two share a name
// the earlier entry wins. An unknown name is warned about and skipped, so a resolved list may be
// shorter than the one in the data.
void Pose(const PoseData& data, PoseHandler& pose, const std::vector<engine::Ref<GameObject>>& named) {
    auto resolve = [&](const std::vector<std::string>& names) {
        std::vector<engine::Ref<GameObject>> found;
        for (const std::string& name : names) {
            auto it =
                std::find_if(named.begin(), named.end(), [&](const auto& o) { return o && o->name == name; });
            if (it != named.end())
                found.push_back(*it);
            else
                engine::Debug::LogWarning("level pose: no object named " + name);
        }
        return found;
    };
    pose.timeDelay = data.timeDelay;
    pose.timeWait = data.timeWait;
    pose.show_timeDelay = data.show_timeDelay;
    pose.hide_timeDelay = data.hide_timeDelay;
    pose.listShow = resolve(data.listShow);
    pose.ListHide = resolve(data.ListHide);
    for (size_t i = 0; i < data.steps.size(); ++i) {
        const StepData& s = data.steps[i];
        // Steps are inactive children of the pose, made and listed in data order.
        GameObject& object = Child("Step_" + std::to_string(i), pose.transform(), {}, false);
        Step& step = object.AddComponent<Step>();
        step.timeDelay = s.timeDelay;
        step.nextStep_timeDelay = s.nextStep_timeDelay;
        step.show_timeDelay = s.show_timeDelay;
        step.hide_timeDelay = s.hide_timeDelay;
        step.isNextSep = s.isNextSep;
        step.listShow = resolve(s.listShow);
        step.ListHide = resolve(s.ListHide);
        pose.steps.push_back(step);
    }
}

// What every builder works on: the level's data and the objects built so far.
struct Building {
    const LevelData& data;
    engine::Transform& root;
    engine::Transform& board;  ///< scaled to board units; the slots and screws sit on it
    Level& level;
    BoardCues& cues;
    std::vector<engine::Ref<GameObject>> named;  ///< figures and decorations the poses show and hide
};

void BuildSlot(Building& b, size_t i) {
    const SlotData& s = b.data.slots[i];
    GameObject& object = Child("Slot_" + std::to_string(i), b.board, Vec3(s.position, kSlotZ));
    object.layer = BoardLayers::kSlot;
    TriggerCircle(object, kTapRadius);
    Sprite(Child("Look", object.transform(), {0, 0, kSlotLookZ}), "Board/slot", kSlotSize);
    GameObject& cover = Child("Cover", object.transform(), {0, 0, kSlotCoverZ}, false);
    Sprite(cover, "Board/slot_cover", kSlotCoverSize);
    b.cues.covers.push_back(cover);
    GameObject& glow = Child("Glow", object.transform(), {0, 0, kSlotGlowZ}, false);
    Sprite(glow, "Particles/glow", kSlotGlowSize).color = Color::Hex(0xffe27a);
    b.cues.glows.push_back(glow);
    Node& node = object.AddComponent<Node>();
    node.level = b.level;
    node.layerMask = BoardLayers::kPlankMask;
    node.isLockAds = s.locked;
    node.particle = Effect(object.transform(), kBlocked);
    GameObject& ads = Child("Ads", object.transform(), {0, 0, -0.3f}, s.locked);
    Sprite(ads, "Board/slot_locked", kLockedSlotSize);
    node.ads = ads;
    node.SetIndex(static_cast<int>(i));  // as a template stores it; the level's start assigns it again
    b.level.Nodes.push_back(node);
}

void BuildPlank(Building& b, size_t index) {
    const PlankData& plank = b.data.planks[index];
    float scale = b.data.scale;
    std::vector<Vec2> outline;
    Vec2 centroid;
    for (Vec2 p : plank.outline) {
        outline.push_back(p * scale);
        centroid += p * scale;
    }
    centroid = centroid / static_cast<float>(outline.size());
    for (Vec2& p : outline)
        p -= centroid;
    std::vector<Vec2> holes;
    for (Vec2 h : plank.holes)
        holes.push_back(h * scale - centroid);

    float z = -0.1f * static_cast<float>(plank.layer + 1) - 0.001f * static_cast<float>(index);
    GameObject& object = Child("Wood_" + std::to_string(index), b.root, Vec3(centroid, z));
    object.tag = plank.tag;
    object.layer = BoardLayers::Plank(plank.layer);
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    PlankFeel::ApplyTo(body);
    object.AddComponent<engine::PolygonCollider2D>(
        PlankShape::Pieces(outline, holes, b.data.holeRadius * scale));
    Wood& wood = object.AddComponent<Wood>();
    wood.level = b.level;
    wood.body = body;
    object.AddComponent<PlankRenderer>().Build(plank.color, plank.layer, outline, holes, kRimDiameter * scale,
                                               centroid * -1);
    float reach = 0;
    for (Vec2 p : outline)
        reach = std::max(reach, p.Length());
    for (size_t k = 0; k < holes.size(); ++k) {
        GameObject& holeObject =
            Child("Hole_" + std::to_string(k), object.transform(), Vec3(holes[k], 0), false);
        Hole& hole = holeObject.AddComponent<Hole>();
        hole.level = b.level;
        auto& joint = holeObject.AddComponent<engine::HingeJoint2D>();
        joint.SetEnabled(false);
        hole.hingeJoint = joint;
        holeObject.SetActive(true);
        PlankFeel::ApplyTo(joint, reach);
        wood.hingeJoints.push_back(joint);
        b.level.Holes.push_back(hole);
    }
    b.level.Woods.push_back(wood);
}

void BuildScrew(Building& b, size_t i) {
    int at = b.data.screws[i].slot;
    Node& slot = *b.level.Nodes[at];
    GameObject& object =
        Child("Screw_" + std::to_string(i), b.board, Vec3(b.data.slots[at].position, Screw::kSeatedDepth));
    object.layer = BoardLayers::kScrew;
    auto& tap = TriggerCircle(object, kTapRadius);
    GameObject& second = Child("Trigger", object.transform(), {});
    second.layer = BoardLayers::kScrew;
    auto& tg = TriggerCircle(second, 0.2f);
    Screw& screw = object.AddComponent<Screw>();
    screw.level = b.level;
    // Only the look worn now is built; another is built when the player first chooses it.
    ScrewType look = IsKnownLook(GameController::screwType) ? GameController::screwType : ScrewType::Normal;
    screw.skeletons.resize(LookKind<ScrewType>::kCount);
    screw.skeleton = screw.skeletons[static_cast<size_t>(look)] = Screw::BuildLook(object, look, true);
    screw.tapCollider = tap;
    screw.tgColider = tg;
    screw.particle_On = Effect(object.transform(), kRaise);
    screw.particle_Off = Effect(object.transform(), kSeat);
    screw.particle_Trail = Effect(object.transform(), kTrail);

    GameObject& pin = Child("Screw_" + std::to_string(i) + "_Pin", b.root, slot.transform().position());
    auto& body = pin.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Static);
    screw.body = body;
    screw.node = slot;
    slot.screw = screw;
    slot.hasSew = true;
    screw.SetIndex(static_cast<int>(i));
    b.level.Screws.push_back(screw);
}

// Starting pins, once every screw and plank stands: the same rule as seating a screw.
void PinPlanks(Building& b) {
    engine::PhysicsWorld::Instance().SyncTransforms();
    for (auto& ref : b.level.Screws) {
        Screw& screw = *ref;
        screw.hingeJoints = b.level.GetHingeJoinInNode(*screw.node);
        for (auto& joint : screw.hingeJoints) {
            joint->SetConnectedBody(screw.body.get());
            joint->SetEnabled(true);
        }
    }
}

// A key and the lock on the screw it holds: the file pairs them by index.
void BuildKey(Building& b, size_t i) {
    const KeyData& k = b.data.keys[i];
    float scale = b.data.scale;
    GameObject& keyObject = Child("Key_" + std::to_string(i), b.root, Vec3(k.position * scale, -1));
    TriggerCircle(keyObject, kKeyReach);
    Sprite(keyObject, "Board/key", kKeySize);
    Key& key = keyObject.AddComponent<Key>();
    key.level = b.level;
    Screw& held = *b.level.Screws[k.screw];
    held.isLocks = true;
    key.screw = held;
    const std::optional<Vec2>& lockPosition = b.data.locks[i].position;
    Vec2 lockAt = lockPosition ? *lockPosition * scale : held.transform().position().xy();
    GameObject& lockObject = Child("Lock_" + std::to_string(i), b.root, Vec3(lockAt, -2.5f));
    Sprite(lockObject, "Board/lock", kMarkerSize);
    Lock& lock = lockObject.AddComponent<Lock>();
    lock.level = b.level;
    lock.particle = Effect(lockObject.transform(), kLockBreak);
    key.ic_lock = lock;
    held.lock = lock;
    b.level.Keys.push_back(keyObject);
    b.level.Locks.push_back(lockObject);
}

void BuildItem(Building& b) {
    if (!b.data.item) return;
    GameObject& item = Child("Item", b.root, Vec3(*b.data.item * b.data.scale, -1));
    TriggerCircle(item, 0.25f);
    Sprite(item, "Board/item", 0.5f);
    item.AddComponent<Items>().particle = Effect(item.transform(), kCollect);
    b.level.Item = item;
}

void BuildMover(Building& b, size_t i) {
    const MoverData& m = b.data.movers[i];
    float scale = b.data.scale;
    GameObject& object =
        Obstacle("Mover_" + std::to_string(i), b.root, m.outline, m.color, scale, m.path.front() * scale);
    MoveObject& walk = object.AddComponent<MoveObject>();
    for (Vec2 p : m.path)
        walk.listPos.push_back(p * scale);
    walk.speed = m.speed * scale;
    walk.delayStart = m.delayStart;
    walk.noRepeat = m.noRepeat;
    walk.isFacing = m.isFacing;
    b.level.Movers.push_back(object);
}

void BuildSpinner(Building& b, size_t i) {
    const SpinnerData& sp = b.data.spinners[i];
    GameObject& object = Obstacle("Spinner_" + std::to_string(i), b.root, sp.outline, sp.color, b.data.scale,
                                  sp.position * b.data.scale);
    MoveAround& spin = object.AddComponent<MoveAround>();
    if (sp.key >= 0) spin.trap = *b.level.Keys[sp.key];
    b.level.Movers.push_back(object);
}

void BuildRope(Building& b, size_t i) {
    const RopeData& r = b.data.ropes[i];
    GameObject& object = Child("Rope_" + std::to_string(i), b.root, {0, 0, -0.05f});
    LineDraw& rope = object.AddComponent<LineDraw>();
    rope.SetLineWidth(r.width * b.data.scale);
    rope.SetMaterial(r.color, Picture(object, "Board/" + r.look));
    rope.InitStart(r.from * b.data.scale, r.to * b.data.scale);
    b.level.Lines.push_back(object);
}

void BuildCurve(Building& b, size_t i) {
    const CurveData& c = b.data.curves[i];
    GameObject& object = Child("Curve_" + std::to_string(i), b.root, {0, 0, -0.05f});
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.startWidth = line.endWidth = c.width * b.data.scale;
    line.color = c.color;
    line.texture = Picture(object, "Board/" + c.look);
    line.textureMode = engine::LineTextureMode::Tile;
    for (size_t k = 0; k < c.points.size(); ++k)
        Child("Point_" + std::to_string(k), object.transform(), Vec3(c.points[k] * b.data.scale, 0))
            .AddComponent<CurvedLinePoint>();
    CurvedLineRenderer& curve = object.AddComponent<CurvedLineRenderer>();
    curve.isNeedToSmooth = c.smooth;
    curve.DrawLine();
    b.level.Lines.push_back(object);
}

// One marker per tap of the solution, beside the screw or slot tapped. A screw tapped a second time is no
// longer at its starting slot: follow it through the solution.
void BuildHints(Building& b) {
    std::vector<int> screwAt;
    for (const ScrewData& s : b.data.screws)
        screwAt.push_back(s.slot);
    int raised = -1;
    for (size_t i = 0; i < b.data.solution.size(); ++i) {
        const TapData& tap = b.data.solution[i];
        int slot = tap.index;
        if (tap.target == TapData::Target::Screw) {
            slot = screwAt[tap.index];
            raised = tap.index;
        } else if (raised >= 0) {
            screwAt[std::exchange(raised, -1)] = tap.index;
        }
        Vec2 target = b.level.Nodes[slot]->transform().position().xy();
        b.level.hints.push_back(LevelLoader::Marker(b.level, "Hint_" + std::to_string(i), target));
    }
    b.level.solution = b.data.solution;
}

void BuildCharacter(Building& b, size_t i) {
    const CharacterData& c = b.data.characters[i];
    GameObject& object = Child(c.name, b.root, Vec3(c.position * b.data.scale, kCharacterZ));
    object.transform().SetLocalScale(Vec3(c.scale, c.scale, 1));
    auto& skeleton = object.AddComponent<engine::SkeletonAnimation>(c.skeleton);
    if (!skeleton.valid())
        engine::Debug::LogWarning("Level_" + std::to_string(b.data.number) + ": character " + c.name +
                                  ": no skeleton " + c.skeleton);
    else if (!c.animation.empty() && skeleton.state().SetAnimation(0, c.animation, true))
        skeleton.ApplyNow();
    b.level.nvcAnims.push_back(object);
    b.named.push_back(object);
}

// A banner: the display font at kBannerPixels a line, a line kBannerHeight board units tall, broken into
// lines at kBannerWidth; white on a dark outline so it reads on any board.
constexpr int kBannerPixels = 64;
constexpr float kBannerHeight = 0.32f, kBannerWidth = 4.4f;
// Fills lie in front of the planks and screws, banners and the hand in front of the fills.
constexpr float kFillZ = -2.6f, kBannerZ = -2.8f;

void BuildDecor(Building& b, size_t i) {
    const DecorData& d = b.data.decor[i];
    float z = d.fill ? kFillZ : !d.text.empty() ? kBannerZ : d.hand ? kHintZ : -1;
    GameObject& object = Child(d.name, b.root, Vec3(d.position * b.data.scale, z), d.active);
    auto missing = [&](const std::string& what) {
        engine::Debug::LogWarning("Level_" + std::to_string(b.data.number) + ": decor " + d.name + ": " +
                                  what);
    };
    if (!d.sprite.empty()) {
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = engine::Resources::Load<engine::Texture>(d.sprite);
        if (!sprite.sprite) missing("no sprite " + d.sprite);
    } else if (d.hand) {
        auto& hand = object.AddComponent<engine::SkeletonAnimation>("Skeletons/hint_hand");
        if (hand.valid() && hand.state().SetAnimation(0, "be", true)) hand.ApplyNow();
    } else if (!d.text.empty()) {
        engine::TextStyle style;
        style.fontPath = UiFactory::kDisplayFont;
        style.fontSize = kBannerPixels;
        style.outlineColor = engine::Color::Hex(0x3a2a1a);
        style.outlineWidth = 4;
        style.align = engine::TextStyle::Align::Center;
        style.wrapWidth = static_cast<int>(kBannerWidth / kBannerHeight * kBannerPixels);
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = engine::TextRasterizer::Render(d.text, style);
        if (!sprite.sprite)
            missing("the banner's font does not open");
        else
            sprite.size = Vec2(static_cast<float>(sprite.sprite->width()),
                               static_cast<float>(sprite.sprite->height())) *
                          (kBannerHeight * b.data.scale / kBannerPixels);
    } else if (d.fill) {
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = engine::Texture::FromPixels(1, 1, {255, 255, 255, 255});
        sprite.color = *d.fill;
        sprite.size = d.size * b.data.scale;
    }
    b.named.push_back(object);
}

// The opening, winning and losing poses, over the figures and decorations built before them.
void BuildPoses(Building& b) {
    auto pose = [&](const char* name, const PoseData& poseData) {
        GameObject& object = Child(name, b.root, {});
        PoseHandler& handler = object.AddComponent<PoseHandler>();
        Pose(poseData, handler, b.named);
        return engine::Ref<PoseHandler>(handler);
    };
    b.level.poseBe = pose("PoseBe", b.data.poseBe);
    b.level.poseWin = pose("PoseWin", b.data.poseWin);
    b.level.poseLose = pose("PoseLose", b.data.poseLose);
    b.level.winPos = Child("WinPos", b.root, Vec3(b.data.winPos * b.data.scale, 0));
}

// The pieces in the order they are built: later ones refer to earlier ones (a screw to its slot, a key to
// its screw, a spinner to its key, a pose to the figures). A list's builder runs once per entry.
struct Piece {
    size_t (*count)(const LevelData&);  ///< entries of the list; null for a builder that runs once
    void (*each)(Building&, size_t);
    void (*once)(Building&);
};
template <auto List>
size_t Count(const LevelData& data) {
    return (data.*List).size();
}
constexpr Piece kPieces[] = {
    {Count<&LevelData::slots>, BuildSlot, nullptr},
    {Count<&LevelData::planks>, BuildPlank, nullptr},
    {Count<&LevelData::screws>, BuildScrew, nullptr},
    {nullptr, nullptr, PinPlanks},
    {Count<&LevelData::keys>, BuildKey, nullptr},
    {nullptr, nullptr, BuildItem},
    {Count<&LevelData::movers>, BuildMover, nullptr},
    {Count<&LevelData::spinners>, BuildSpinner, nullptr},
    {Count<&LevelData::ropes>, BuildRope, nullptr},
    {Count<&LevelData::curves>, BuildCurve, nullptr},
    {nullptr, nullptr, BuildHints},
    {Count<&LevelData::characters>, BuildCharacter, nullptr},
    {Count<&LevelData::decor>, BuildDecor, nullptr},
    {nullptr, nullptr, BuildPoses},
};

}  // namespace

// Empty when the level has no text, which is logged here; otherwise the parser decides the result.
std::optional<LevelData> LevelLoader::Read(int n) {
    std::string name = LevelSource::Name(n);
    std::optional<std::string> text = LevelSource::Text(n);
    if (!text) {
        engine::Debug::LogError(name + ": no level template");
        return std::nullopt;
    }
    return LevelParser::Parse(*text, name + ".json", n);
}

// Tries level n, then its neighbours at growing distance, the higher number first. For n = 5 and
// last = 7 the order is 5, 6, 4, 7, 3, 2, 1. The result may therefore carry another number than n.
// Empty when none of the levels tried can be read.
std::optional<LevelData> LevelLoader::ReadPlayable(int n, int last) {
    if (std::optional<LevelData> data = Read(n)) return data;
    for (int distance = 1; distance <= last; ++distance) {
        for (int k : {n + distance, n - distance}) {
            // Checking for existence first keeps gaps in the numbering out of the error log, since
            // reading a missing level reports an error.
            if (k < 1 || k > last || !LevelSource::Exists(k)) continue;
            if (std::optional<LevelData> data = Read(k)) {
                engine::Debug::LogError(LevelSource::Name(n) + " cannot be played; playing level " +
                                        std::to_string(k) + " instead");
                return data;
            }
        }
    }
    return std::nullopt;
}

GameObject& LevelLoader::Marker(Level& level, const std::string& name, Vec2 target) {
    GameObject& hint = Child(name, level.transform(), Vec3(target + Level::kHintOffset, kHintZ), false);
    // The hand's fingertip rests on the screw or slot itself; the marker keeps its place beside it.
    GameObject& hand = Child("HintHand", hint.transform(), Vec3(-Level::kHintOffset, 0));
    hand.AddComponent<engine::SkeletonAnimation>("Skeletons/hint_hand");
    return hint;
}

Level& LevelLoader::Build(const LevelData& data, engine::Transform& parent) {
    BoardLayers::Configure();
    GameObject& rootObject = Child("Level_" + std::to_string(data.number), parent, {});
    Level& level = rootObject.AddComponent<Level>();
    level.number = data.number;
    level.levelText = data.text;
    BoardCues& cues = rootObject.AddComponent<BoardCues>();
    level.clip_win_normal =
        data.clip_win_normal.empty() ? "LV" + std::to_string(data.number) : data.clip_win_normal;
    GameObject& board = Child("Board", rootObject.transform(), {});
    board.transform().SetLocalScale(Vec3(data.scale, data.scale, 1));

    Building building{data, rootObject.transform(), board.transform(), level, cues, {}};
    for (const Piece& piece : kPieces) {
        if (piece.once) piece.once(building);
        for (size_t i = 0, n = piece.count ? piece.count(data) : 0; i < n; ++i)
            piece.each(building, i);
    }
    return level;
}

}  // namespace pinwood

/*
 * Switches a screw between seated and raised and carries it from slot to slot. A tap can end in
 * Action_Up or Action_Down, which leave slot and joints alone; a trip runs from StartTravel to
 * Seat, which claims the new slot, lets AddNode release the old one and ties the new joints to the
 * pin. PutBack cuts a trip short. `isOff` is true while seated and decides how the next tap is
 * answered.
 */
#include "game/screw.h"

#include "core/sound_manager.h"
#include "core/trace.h"
#include "engine/physics/physics_world.h"
#include "engine/time/scheduler.h"
#include "engine/tween/tween.h"
#include "game/level.h"
#include "game/lock.h"
#include "game/node.h"

namespace pinwood {

namespace {
constexpr engine::Vec2 kRaisedOffset{0, 0.4f};
}

void Screw::Start() {
    isOff = true;
    if (auto* c = tgColider.get()) c->SetOffset({0, 0});
    PlayAnimation("idle-off", false);
    ListenToSkeleton();
}

void Screw::ListenToSkeleton() {
    completeListener_.Disconnect();
    engine::SkeletonAnimation* s = skeleton.get();
    if (!s) return;
    engine::Ref<Screw> self(this);
    completeListener_ = s->state().complete.Connect([self](const engine::TrackEntry& entry) {
        if (Screw* screw = self.get()) screw->OnComplete(entry);
    });
}

engine::SkeletonAnimation& Screw::BuildLook(engine::GameObject& screw, ScrewType type, bool active) {
    int32_t value = static_cast<int32_t>(type);
    auto& object = engine::GameObject::Create("Look_" + std::to_string(value), &screw.transform());
    if (!active) object.SetActive(false);
    return object.AddComponent<engine::SkeletonAnimation>("Skeletons/screw_" + std::to_string(value));
}

void Screw::OnChangeScrewType(ScrewType type) {
    if (!IsKnownLook(type)) return;
    // One entry per look, empty until that look is first wanted; after that it is hidden and
    // shown, not rebuilt. An unknown type has already returned, so the current look stays.
    skeletons.resize(LookKind<ScrewType>::kCount);
    auto wanted = static_cast<size_t>(type);
    for (size_t i = 0; i < skeletons.size(); ++i) {
        engine::SkeletonAnimation* look = skeletons[i].get();
        if (i != wanted) {
            if (look) look->gameObject().SetActive(false);
            continue;
        }
        if (!look) skeletons[i] = look = &BuildLook(gameObject(), type, true);
        look->gameObject().SetActive(true);
        // A look shown again is drawn as the screw was last seen, not as it was hidden half-faded.
        look->SetAlpha(skeleton ? skeleton->alpha() : 1);
        // `skeleton` may move on only now: the alpha above came from the previous look, while
        // PlayAnimation and ListenToSkeleton below act on the new one.
        skeleton = look;
        PlayAnimation(isOff ? "off" : "on", false);
        ListenToSkeleton();
    }
}

void Screw::InitStart() {
    isOff = true;
    customMaterial = false;
    // Seated, so the second collider sits where a seated screw has it (a raised one lifts it).
    if (auto* c = tgColider.get()) c->SetOffset({0, 0});
    PlayAnimation("idle-off", true);
}

void Screw::PlayAnimation(const char* name, bool loop) {
    if (engine::SkeletonAnimation* s = skeleton.get()) {
        s->state().SetAnimation(0, name, loop);
        s->ApplyNow();
    }
}

std::string Screw::animationName() const {
    engine::SkeletonAnimation* s = skeleton.get();
    engine::TrackEntry* entry = s ? s->state().GetCurrent(0) : nullptr;
    return entry && entry->animation ? entry->animation->name : std::string();
}

// Chains the one-shot moves into their loops: "on" leads to "idle-on" and "off" to "idle-off". The
// idle names match neither test, so an idle's own completion changes nothing.
void Screw::OnComplete(const engine::TrackEntry& entry) {
    if (entry.track != 0 || !entry.animation) return;
    if (entry.animation->name == "on") PlayAnimation("idle-on", true);
    if (entry.animation->name == "off") PlayAnimation("idle-off", true);
}

// A raised screw keeps its node and its enabled joints, so its planks stay pinned until AddNode
// runs at the end of a trip.
void Screw::Action_Up() {
    PlayAnimation("on", false);
    customMaterial = true;
    if (auto* p = particle_On.get()) p->Play();
    isOff = false;
    if (auto* c = tgColider.get()) c->SetOffset(kRaisedOffset);
    SoundManager::PlayEffect("sfx_screw_on");
}

void Screw::Action_Down() {
    PlayAnimation("off", false);
    customMaterial = false;
    if (auto* p = particle_Off.get()) p->Play();
    isOff = true;
    if (auto* c = tgColider.get()) c->SetOffset({0, 0});
    SoundManager::PlayEffect("sfx_screw_off");
}

void Screw::MovePinTo(const Node& slot) {
    auto* pin = body.get();
    if (!pin) return;
    pin->transform().SetPosition(slot.transform().position());
    // The joints about to be made read the pin's Box2D pose: push the move to Box2D first.
    engine::PhysicsWorld::Instance().SyncTransforms();
}

void Screw::AddNode(Node* next) {
    // Seating back into the slot it holds must leave that slot taken.
    if (Node* old = node.get(); old && old != next) {
        old->screw.Reset();
        old->LockUpdate();
    }
    // The old joints go off before the pin moves, or they would drag their planks towards the new
    // slot. With a null `next` the screw just lets go and the pin stays where it was.
    for (auto& joint : hingeJoints) {
        if (auto* j = joint.get()) j->SetEnabled(false);
    }
    hingeJoints.clear();
    node = next;
    if (next) MovePinTo(*next);
}

void Screw::StartTravel(Node& target) {
    // Taps are shut out for the whole trip, as one halfway would raise or lower a screw that is
    // between slots; Seat and PutBack open them again.
    if (auto* c = tapCollider.get()) c->SetEnabled(false);
    engine::Ref<Screw> self(this);
    engine::Ref<Node> slot(target);
    travel_ = engine::Tween::Move(transform(), target.transform().position(), kTravelSeconds)
                  .SetEase(engine::Ease::Flash)
                  .SetLink(gameObject())
                  .OnUpdate([self] {
                      Screw* s = self.get();
                      if (auto* trail = s ? s->particle_Trail.get() : nullptr) trail->Emit(trail->burstCount);
                  })
                  .OnComplete([self, slot] {
                      if (Screw* s = self.get(); s && slot) s->Seat(*slot);
                  });
}

void Screw::PutBack(Node* slot, engine::Vec3 position) {
    // A trip still running would seat the screw in a slot the restored board does not give it.
    if (auto* trip = travel_.get()) trip->Kill();
    EndTravel();
    if (auto* c = tapCollider.get()) c->SetEnabled(true);
    // Set directly, not through AddNode, so the old slot's `screw` and the `hingeJoints` list stay
    // as they are; restoring those is left to the caller.
    node = slot;
    InitStart();
    transform().SetPosition(position);
    if (slot) MovePinTo(*slot);
}

void Screw::EndTravel() {
    travel_.Reset();
    if (auto* trail = particle_Trail.get()) trail->Stop();
}

// Runs when a trip completes. AddNode must come before `hingeJoints` is filled, since it disables
// and clears that list; filled earlier, the new joints would be switched off and forgotten.
void Screw::Seat(Node& target) {
    EndTravel();
    target.screw = this;
    target.hasSew = true;
    engine::Vec3 p = transform().position();
    transform().SetPosition(engine::Vec3(p.x, p.y, kSeatedDepth));
    Action_Down();
    AddNode(&target);
    if (auto* c = tapCollider.get()) c->SetEnabled(true);
    Level* level = Board();
    if (!level) return;
    hingeJoints = level->GetHingeJoinInNode(target);
    for (auto& joint : hingeJoints) {
        if (auto* j = joint.get()) {
            j->SetConnectedBody(body.get());
            j->SetEnabled(true);
        }
    }
    Trace::Emit(
        "seat",
        {{"screw", screwIndex}, {"slot", target.nodeIndex}, {"pins", static_cast<int>(hingeJoints.size())}});
    level->CheckWin();
}

// Swells to 1.15 and returns to 1.0, 0.1 s each way. Both are fixed targets, not multiples of the
// current scale, so repeated calls do not make the screw grow.
void Screw::Pulse() {
    engine::Ref<engine::Transform> t(transform());
    engine::Tween::Scale(transform(), 1.15f, 0.1f).SetUnscaled().SetLink(gameObject()).OnComplete([t] {
        if (auto* tr = t.get()) engine::Tween::Scale(*tr, 1.0f, 0.1f).SetUnscaled().SetLink(tr->gameObject());
    });
}

// The order of the tests matters: a lock refuses the tap first, then an active `isUserSkill` turns
// it into BrokenScrew, and only then can the screw move. A raised screw goes back down; a seated
// one rises only when no other is up.
void Screw::OnPointerDown() {
    if (isLocks) {
        Trace::Emit("locked", {{"screw", screwIndex}});
        if (Lock* held = lock.get()) held->Refuse();
        return;
    }
    Level* level = Board();
    if (!level) return;
    if (level->isUserSkill) {
        level->BrokenScrew(*this);
        return;
    }
    level->CheckLose();
    if (!isOff) {
        Action_Down();
        return;
    }
    Screw* up = level->GetScrewUp();
    if (!up) {
        Action_Up();
        level->NextHint(transform().position().xy(), false);
        return;
    }
    SoundManager::PlayEffect("sfx_wrong_hole");
    up->Pulse();
}

}  // namespace pinwood

/*
 * Builds tweens and carries them from start value to end value. The factory functions fill in a
 * channel, hand the tween to TweenManager and return a reference for chained setters. Goto is the
 * step that moves a tween: it checks that the objects still live, waits out the delay, lets Begin
 * read the start value once, then turns the position into progress for Apply and Write. Setters
 * that change duration, loops or link also refresh the precomputed finishAt_ and guard_. Ending a
 * tween sets bits in hold_ and asks the manager for a sweep.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/debug_log.h"
#include "engine/tween/block_pool.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// a (1 - t) + b t rather than a + (b - a) t: exactly a at 0 and exactly b at 1.
float Mix(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// Constant-initialised: it outlives the manager, which may still delete tweens when the process exits.
constinit BlockPool g_pool(sizeof(Tween), 256);

}  // namespace

Tween::~Tween() = default;

// Types too large for a pool block use the global heap. Operator delete must make the same choice
// from the same size, or memory would go back to the wrong allocator.
void* Tween::operator new(size_t size) {
    return size <= g_pool.blockSize() ? g_pool.Allocate() : ::operator new(size);
}

void Tween::operator delete(void* tween, size_t size) {
    if (size <= g_pool.blockSize())
        g_pool.Free(tween);
    else
        ::operator delete(tween, size);
}

Tween& Tween::Create(Channel channel, float duration) {
    auto tween = std::make_unique<Tween>(Key{});
    tween->channel_ = std::move(channel);
    tween->SetDuration(duration);
    return TweenManager::Instance().Add(std::move(tween));
}

// The start value stays empty here and is read in Begin, so a delayed tween starts from wherever
// the target is by then. PlanGuard comes last because it compares the target's owner with the
// link.
Tween& Tween::OnTransform(Transform& target, Property property, Vec3 end, float duration) {
    Tween& tween = Create(std::monostate{}, duration);
    tween.transform_ = TransformChannel{&target, property, {}, end};
    tween.targetOwner_ = Ref<GameObject>(target.gameObject());
    tween.link_ = tween.targetOwner_;
    tween.PlanGuard();
    return tween;
}

Tween& Tween::Move(Transform& target, Vec3 end, float duration) {
    return OnTransform(target, Property::Position, end, duration);
}

Tween& Tween::MoveLocal(Transform& target, Vec3 end, float duration) {
    return OnTransform(target, Property::LocalPosition, end, duration);
}

Tween& Tween::Scale(Transform& target, Vec3 end, float duration) {
    return OnTransform(target, Property::Scale, end, duration);
}

Tween& Tween::Scale(Transform& target, float end, float duration) {
    return Scale(target, Vec3(end, end, end), duration);
}

// The angle travels in x of the vector, and Begin and Write use only x. Angles mix as plain
// numbers: from 350 to 10 passes through 180 and does not take the short way round.
Tween& Tween::Rotate(Transform& target, float degrees, float duration) {
    return OnTransform(target, Property::Rotation, Vec3(degrees, 0, 0), duration);
}

Tween& Tween::RotateLocal(Transform& target, float degrees, float duration) {
    return OnTransform(target, Property::LocalRotation, Vec3(degrees, 0, 0), duration);
}

// The getter is left empty, so Begin keeps the given start value.
Tween& Tween::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    return Create(ValueChannel{{}, std::move(onUpdate), from, to}, duration);
}

Tween& Tween::Color(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                    engine::Color end, float duration) {
    return Create(ColorChannel{std::move(getter), std::move(setter), {}, end}, duration);
}

Tween& Tween::Alpha(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration) {
    // The 0 is a placeholder: Begin replaces it with what the getter returns, if there is one.
    return Create(ValueChannel{std::move(getter), std::move(setter), 0, end}, duration);
}

// With no channel and no duration there is nothing to write; the first step past the delay
// completes the tween and runs the action.
Tween& Tween::DelayedCall(float seconds, std::function<void()> action) {
    Tween& tween = Create(std::monostate{}, 0);
    tween.delay_ = seconds > 0 ? seconds : 0;
    tween.onComplete_ = std::move(action);
    return tween;
}

// Each SetEase overload clears what the other one set, so the last call wins.
Tween& Tween::SetEase(Ease ease) {
    ease_ = EaseFunctionOf(ease);
    curve_.reset();
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    curve_ = std::make_shared<const AnimationCurve>(std::move(curve));
    ease_ = nullptr;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    base_ = unscaled ? TimeBase::Unscaled : TimeBase::Scaled;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!loopable_) {
        Debug::LogWarning("tween: a sequence plays once; its loops are ignored");
        return *this;
    }
    // Any negative count becomes -1, which means endless, and 0 becomes a single play. The finish
    // time depends on the count, so it is planned again.
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    PlanFinish();
    return *this;
}

// Begin reads this flag once, so setting it after the tween has started changes nothing.
Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::SetLink(GameObject& object) {
    link_ = Ref<GameObject>(object);
    PlanGuard();
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    onUpdate_ = std::move(action);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    onComplete_ = std::move(action);
    return *this;
}

Tween& Tween::Pause() {
    hold_ |= kPaused;
    return *this;
}

Tween& Tween::Play() {
    hold_ &= ~kPaused;
    return *this;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    // Completing goes through Goto, so the end value is written and the callbacks run. A tween
    // still in its delay is begun first, because finishing skips the delay.
    if (complete) Goto(position_, true);
    Die();
}

bool Tween::Alive() const {
    auto lives = [](const Ref<GameObject>& object) {
        GameObject* o = object.get();
        return o && !o->isDestroying();
    };
    // An id of zero means no link was set, which is allowed; a link whose object has gone ends the
    // tween.
    if (link_.id() && !lives(link_)) return false;
    // A transform tween is linked to its target's object unless told otherwise: one check then.
    return !transform_.target || targetOwner_ == link_ || lives(targetOwner_);
}

void Tween::SetDuration(float seconds) {
    duration_ = seconds > 0 ? seconds : 0;
    // Stored as a reciprocal, with 0 for an empty duration to avoid dividing by zero.
    playsPerSecond_ = duration_ > 0 ? 1.0 / duration_ : 0;
    PlanFinish();
}

// Nothing is deleted here: the tween is only flagged, so Goto can go on to use its members for
// onComplete_.
void Tween::End(uint8_t why) {
    hold_ |= why;
    if (!owned_) TweenManager::Instance().sweepDue_ = true;  // a sequence drops its own
}

// Reduces the end test to one comparison in Goto. Two plays of 0.3 s finish at 0.6 less kSlack, so
// rounding does not cost an extra frame. The zero duration is tested first, so even an endless
// tween of no length finishes at once.
void Tween::PlanFinish() {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (duration_ <= 0)
        finishAt_ = -kNever;
    else
        finishAt_ = loops_ > 0 ? double(duration_) * loops_ - kSlack : kNever;
}

// Must run after any change to link_, transform_ or targetOwner_. With one object to watch, guard_
// points to it; with two, guard_ is null and kTwoObjects is set.
void Tween::PlanGuard() {
    // A transform tween is linked to its target's object unless told otherwise: one object then.
    bool oneObject = !transform_.target || targetOwner_ == link_;
    guard_ = oneObject ? link_.get() : nullptr;
    hold_ = oneObject ? hold_ & ~kTwoObjects : hold_ | kTwoObjects;
}

// The position is absolute and counts from the start of the delay, so a sequence can pass a local
// time directly.
void Tween::Goto(double position, bool finish) {
    if (!IsActive()) return;
    if (!Alive()) {
        Die();
        return;
    }
    position_ = position;
    if (!finish && position < delay_ - kSlack) return;
    // Start values are read on the first step past the delay, not at creation, so a tween later in
    // a sequence picks up where the earlier ones left its target.
    if (!started()) {
        hold_ &= ~kUnstarted;
        Begin();
    }

    // The position can lie before the end of the delay, within the slack or when finishing early,
    // so it is held at 0.
    double active = std::max(position - delay_, 0.0);
    bool finished = finish || active >= finishAt_;
    // A finished tween rests at the end of its last loop, which for a yoyo of an even count is its start.
    bool endsBackwards = loopType_ == LoopType::Yoyo && loops_ > 0 && ((loops_ - 1) & 1);
    // A yoyo of 2 loops rests at 0, back at its start, and one of 3 loops rests at 1.
    float t = finished ? (endsBackwards ? 0.0f : 1.0f) : PhaseAt(active);

    Apply(t);
    if (onUpdate_) onUpdate_();
    // A tween marked kKilled by this point, for instance from its own onUpdate_, does not
    // complete. Otherwise the completed bit is set before onComplete_ runs, so the callback
    // already finds the tween ended.
    if (finished && !(hold_ & kKilled)) {
        End(kCompleted);
        if (onComplete_) onComplete_();
    }
}

void Tween::Begin() {
    if (transform_.target) {
        TransformChannel& c = transform_;
        Transform& target = *c.target;  // Alive() checked its owner
        switch (c.property) {
            case Property::Position:
                c.from = target.position();
                break;
            case Property::LocalPosition:
                c.from = target.localPosition();
                break;
            case Property::Scale:
                c.from = target.localScale();
                break;
            case Property::Rotation:
                c.from = Vec3(target.rotation(), 0, 0);
                break;
            case Property::LocalRotation:
                c.from = Vec3(target.localRotation(), 0, 0);
                break;
        }
        // Turns an offset into an end value: from 2 with a relative 3 ends at 5. This must happen
        // once only, or the offset would be added again.
        if (relative_) c.to = c.from + c.to;
    } else if (auto* v = std::get_if<ValueChannel>(&channel_)) {
        if (v->get) v->from = v->get();
        if (relative_) v->to = v->from + v->to;
    } else if (auto* col = std::get_if<ColorChannel>(&channel_)) {
        // Colours take no part in relative_; their end value stays absolute.
        if (col->get) col->from = col->get();
    }
}

// Sequence overrides this step to move its children instead of writing a value.
void Tween::Apply(float t) {
    Write(Eased(t));
}

// Eased progress may leave 0 to 1, and the mix then extrapolates: -0.088 between 0 and 10 writes
// -0.88. Setters must accept such values. A tween without a channel writes nothing.
void Tween::Write(float eased) {
    if (Transform* target = transform_.target) {  // Alive() checked its owner
        const TransformChannel& c = transform_;
        switch (c.property) {
            case Property::Position:
                return target->SetPosition(Mix(c.from, c.to, eased));
            case Property::LocalPosition:
                return target->SetLocalPosition(Mix(c.from, c.to, eased));
            case Property::Scale:
                return target->SetLocalScale(Mix(c.from, c.to, eased));
            case Property::Rotation:
                return target->SetRotation(Mix(c.from.x, c.to.x, eased));
            case Property::LocalRotation:
                return target->SetLocalRotation(Mix(c.from.x, c.to.x, eased));
        }
    } else if (auto* v = std::get_if<ValueChannel>(&channel_)) {
        if (v->set) v->set(Mix(v->from, v->to, eased));
    } else if (auto* col = std::get_if<ColorChannel>(&channel_)) {
        if (col->set) col->set(Mix(col->from, col->to, eased));
    }
}

}  // namespace engine

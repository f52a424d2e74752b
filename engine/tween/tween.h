#pragma once
// A fluent, owned tween: animates a transform or a value over a duration on the scaled or unscaled clock.
//   Tween::Scale(obj.transform(), 1.15f, 0.1f).SetEase(Ease::OutBack).SetUnscaled().OnComplete(done);
// The TweenManager owns every tween (a Sequence owns the tweens put into it); keep a Ref<Tween> to reach
// one later: it reads none once the tween has completed or been killed and swept. A tween first steps in
// the frame after the one that created it; its start values are read when it starts, after its delay.
// step(dt) moves its clock; apply(t) writes the value for linear progress t in [0, 1], eased, and apply(1)
// writes the end value exactly.

#include <functional>
#include <limits>
#include <memory>
#include <variant>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType : uint8_t { Restart, Yoyo };

class Tween : public Object {
  protected:
    /// Only the factories construct tweens (they hand them to the TweenManager at once).
    class Key {
        friend class Tween;
        friend class Sequence;
        Key() = default;
    };

  public:
    explicit Tween(Key) {}
    ~Tween() override;
    /// Plain tweens live side by side in a pool (a frame walks them all); a sequence, larger, on the heap.
    static void* operator new(size_t size);
    static void operator delete(void* tween, size_t size);

    /// To a world position; linked to the transform's object.
    static Tween& Move(Transform& target, Vec3 end, float duration);
    static Tween& MoveLocal(Transform& target, Vec3 end, float duration);
    /// The local scale; a float scales x, y and z alike.
    static Tween& Scale(Transform& target, Vec3 end, float duration);
    static Tween& Scale(Transform& target, float end, float duration);
    /// To a world rotation in degrees, the plain numeric way: from 0 to 360 is one whole turn.
    static Tween& Rotate(Transform& target, float degrees, float duration);
    static Tween& RotateLocal(Transform& target, float degrees, float duration);
    /// A value from `from` to `to`, delivered to `onUpdate` on every step.
    static Tween& Float(float from, float to, float duration, std::function<void(float)> onUpdate);
    /// Generic over getters and setters; the getter is read once, when the tween starts. Link the tween to
    /// the object that owns what the setter writes.
    static Tween& Color(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                        engine::Color end, float duration);
    static Tween& Alpha(std::function<float()> getter, std::function<void(float)> setter, float end,
                        float duration);
    /// Runs `action` once `seconds` have passed (never in the frame that created it).
    static Tween& DelayedCall(float seconds, std::function<void()> action);

    /// Default OutQuad (Linear for sequences).
    Tween& SetEase(Ease ease);
    Tween& SetEase(AnimationCurve curve);
    Tween& SetDelay(float seconds);
    /// Ticks on unscaled (real) time, unaffected by the time scale. The default is scaled time.
    Tween& SetUnscaled(bool unscaled = true);
    /// `loops` plays (-1: forever); Yoyo plays every other loop backwards. Tweens only, not sequences.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end value counts from the start value (Move, Scale, Rotate, Float, Alpha).
    Tween& SetRelative(bool relative = true);
    /// Killed, without another update or its completion, once `object` is destroyed.
    Tween& SetLink(GameObject& object);
    /// Runs after every step's update.
    Tween& OnUpdate(std::function<void()> action);
    /// Runs once, after the step that wrote the end value.
    Tween& OnComplete(std::function<void()> action);
    Tween& Pause();
    Tween& Play();
    /// Stops the tween for good; with `complete` it first jumps to its end value and runs its completion.
    void Kill(bool complete = false);

    /// Not yet completed or killed.
    bool IsActive() const { return !(hold_ & (kCompleted | kKilled)); }
    bool IsPlaying() const { return IsActive() && !(hold_ & kPaused); }
    bool unscaled() const { return base_ == TimeBase::Unscaled; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }

    /// Moves the tween's clock on by `dt` seconds of its own clock (TweenManager only).
    void Step(double dt) { Goto(position_ + dt, false); }

  protected:
    /// Float frame deltas summed in double land a hair either side of a float duration or delay.
    static constexpr double kSlack = 1e-6;

    /// Writes the value at linear progress `t` (the eased progress for plain tweens).
    virtual void Apply(float t);
    /// A curve, when set, clears `ease_`: a step reads the curve only then.
    float Eased(float t) const { return ease_ ? ease_(t) : curve_->Evaluate(t); }
    /// Where `active` seconds of play (not negative) fall within their loop, 0..1, a yoyo's odd loops run
    /// backwards. No division and no floor call: this is the longest chain of a step.
    float PhaseAt(double active) const {
        double plays = active * playsPerSecond_;
        auto loop = static_cast<int64_t>(plays);
        auto t = static_cast<float>(plays - double(loop));
        return loopType_ == LoopType::Yoyo && (loop & 1) ? 1 - t : t;
    }
    /// Puts the tween at `position` seconds from its creation (delay included); `finish` forces the end.
    void Goto(double position, bool finish);
    /// Whether the linked object and the object that owns the tween's target still live.
    bool Alive() const;
    /// One play's length (none below 0); a step multiplies by its reciprocal, kept here, not divides.
    void SetDuration(float seconds);
    bool started() const { return !(hold_ & kUnstarted); }
    /// Killed (kKilled) or completed (kCompleted); the manager sweeps it at the end of its tick.
    void End(uint8_t why);
    void Die() { End(kKilled); }

    // What keeps a step off the plain path; a fresh tween waits for its first step.
    enum Hold : uint8_t {
        kUnstarted = 1,
        kPaused = 2,
        kCompleted = 4,
        kKilled = 8,
        kSequence = 16,    // Apply is its own
        kTwoObjects = 32,  // linked to another object than the one it moves: Alive() checks both
    };

  private:
    friend class Sequence;
    friend class TweenManager;

    enum class Property : uint8_t { Position, LocalPosition, Scale, Rotation, LocalRotation };
    // What a transform tween moves. A transform lives exactly as long as its object: `target` is used only
    // after its object was checked in the same step (as the guard, or `targetOwner_` in Alive()).
    struct TransformChannel {
        Transform* target = nullptr;  // none: a value, colour or call tween
        Property property = Property::Position;
        Vec3 from, to;
    };
    struct ValueChannel {
        std::function<float()> get;  // empty: `from` is given
        std::function<void(float)> set;
        float from, to;
    };
    struct ColorChannel {
        std::function<engine::Color()> get;
        std::function<void(engine::Color)> set;
        engine::Color from, to;
    };
    using Channel = std::variant<std::monostate, ValueChannel, ColorChannel>;

    static Tween& Create(Channel channel, float duration);
    static Tween& OnTransform(Transform& target, Property property, Vec3 end, float duration);
    /// Step of a tween that holds nothing back (`hold_` clear): one that has started, plays and depends on
    /// one object at most. Mid-play it writes straight away; every edge (end, delay, death) goes to Goto.
    /// Inline: the manager's loop runs it for nearly every tween, every frame.
    void Advance(double dt);
    void Begin();
    void Write(float eased);
    /// Keeps `finishAt_` in step with the duration and the loops.
    void PlanFinish();
    /// Keeps `guard_` in step with the link and the target.
    void PlanGuard();

    // What a plain step reads comes first (the move's target and values included), so it touches as few
    // cache lines as it can. Sequence, a friend, reads these too.
    double position_ = 0;
    double playsPerSecond_ = 0;  // 1 / duration_, or 0 for none
    // Seconds of play (delay not counted) from which a step ends the tween; with no duration, every step.
    double finishAt_ = -std::numeric_limits<double>::infinity();
    // The one object whose life covers both the link and the target, or none. Read through the pointer:
    // the scene has the manager kill the tweens of what it is about to free (DropDoomed), so an active
    // tween's guard is never freed.
    GameObject* guard_ = nullptr;
    EaseFunction ease_ = easing::OutQuad;
    float delay_ = 0;
    uint8_t hold_ = kUnstarted;
    TimeBase base_ = TimeBase::Scaled;
    LoopType loopType_ = LoopType::Restart;
    bool loopable_ = true;
    TransformChannel transform_;
    std::function<void()> onUpdate_;

    float duration_ = 0;
    int loops_ = 1;
    int64_t createdFrame_ = 0;
    Ref<GameObject> link_;
    Ref<GameObject> targetOwner_;
    std::shared_ptr<const AnimationCurve> curve_;
    bool owned_ = false;  // taken into a sequence
    bool relative_ = false;
    std::function<void()> onComplete_;
    Channel channel_;
};

inline void Tween::Advance(double dt) {
    double position = position_ + dt;
    double active = position - delay_;
    // Anything but mid-play, and a guard being destroyed (still in place until the frame's sweep), takes the
    // whole way.
    if (!(active >= 0 && active < finishAt_) || (guard_ && guard_->isDestroying())) {
        Goto(position, false);
        return;
    }
    position_ = position;
    Write(Eased(PhaseAt(active)));  // not Apply: a sequence never comes here
    if (onUpdate_) onUpdate_();
}

}  // namespace engine

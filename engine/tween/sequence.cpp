/*
 * Plays child tweens on one shared timeline. The building calls all end in Place, which takes the
 * child over, extends the timeline and keeps the children sorted by start. Once the sequence
 * plays, Apply turns its progress into a time and sends each child to its own local position
 * through Goto.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/log/debug_log.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// The span of a child on the sequence's timeline: its delay and each of its plays.
double SpanOf(const Tween& tween, int loops) {
    // A delay of 0.5 s and three plays of 1 s span 3.5 s; an endless child counts as one play.
    return double(tween.delay()) + double(tween.duration()) * (loops > 0 ? loops : 1);
}

}  // namespace

// The linear ease makes progress match timeline seconds, so children run at their own speed.
Sequence::Sequence(Key key) : Tween(key) {
    ease_ = easing::Linear;
    loopable_ = false;
    hold_ |= kSequence;
}

Sequence& Sequence::Create() {
    auto sequence = std::make_unique<Sequence>(Key{});
    Sequence& created = *sequence;
    TweenManager::Instance().Add(std::move(sequence));
    return created;
}

Sequence& Sequence::Append(Tween& tween) {
    Place(end_, tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween& tween) {
    Place(time > 0 ? time : 0, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (seconds > 0) end_ += seconds;
    SetDuration(static_cast<float>(end_));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    return InsertCallback(static_cast<float>(end_), std::move(action));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> action) {
    // A callback is a bare tween whose completion runs the action. It goes straight to the owning
    // Place, so lastStart_ is unchanged and a later Join still lines up with the last tween.
    auto call = std::make_unique<Tween>(Key{});
    call->onComplete_ = std::move(action);
    Place(time > 0 ? time : 0, std::move(call));
    return *this;
}

void Sequence::Place(double at, Tween& tween) {
    if (started()) {
        Debug::LogWarning("sequence: already playing; the tween plays on its own");
        return;
    }
    // These checks come before Take, so a refused tween stays with its present owner and the
    // timeline is unchanged.
    if (&tween == this || tween.owned_ || tween.started() || !tween.IsActive()) {
        Debug::LogWarning("sequence: a tween that is running, finished or in a sequence cannot be added");
        return;
    }
    auto taken = TweenManager::Instance().Take(tween);
    if (!taken) return;
    lastStart_ = at;
    Place(at, std::move(taken));
}

void Sequence::Place(double at, std::unique_ptr<Tween> tween) {
    if (started()) {
        Debug::LogWarning("sequence: already playing; the callback is dropped");
        return;
    }
    tween->owned_ = true;
    // The child's delay, duration and loops are measured here, once; changing them afterwards does
    // not move end_. The maximum keeps a short joined tween from shrinking the timeline: 0.5 s
    // joined to 1 s still ends at 1.
    end_ = std::max(end_, at + SpanOf(*tween, tween->loops_));
    SetDuration(static_cast<float>(end_));
    auto after = std::upper_bound(children_.begin(), children_.end(), at,
                                  [](double t, const Child& c) { return t < c.at; });
    children_.insert(after, Child{at, std::move(tween)});
}

void Sequence::Apply(float t) {
    float eased = Eased(t);
    bool end = t >= 1;  // sums of float spans may fall a hair short of the end: finish every child
    double now = double(eased) * duration_;
    for (size_t i = 0; i < children_.size(); ++i) {
        Tween& child = *children_[i].tween;
        // In a 2 s sequence at progress 0.75, now is 1.5, so a child placed at 1 is sent to 0.5.
        // Children not yet due are skipped, except at the end, when all still active are finished.
        double local = now - children_[i].at;
        if (!child.IsActive() || (local < -kSlack && !end)) continue;
        child.Goto(std::max(local, 0.0), end);
    }
}

}  // namespace engine

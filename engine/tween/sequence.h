#pragma once
// A timeline of tweens and callbacks played as one tween:
//   auto& s = Sequence::Create();
//   s.Append(Tween::Scale(t, 1.2f, 0.1f)).Append(Tween::Scale(t, 1, 0.1f)).AppendCallback(done);
// The sequence takes ownership of what it is given; its children follow the sequence's clock, so their
// own unscaled and paused settings are not used (an endlessly looping child takes the span of one play
// and loops on until the sequence ends). A child
// whose link dies is dropped; the rest play on. Children are added before the sequence starts.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

class Sequence final : public Tween {
  public:
    explicit Sequence(Key key);
    /// An empty sequence, owned by the TweenManager like any tween.
    static Sequence& Create();

    /// At the end of the timeline.
    Sequence& Append(Tween& tween);
    /// At the start of the last appended or inserted tween.
    Sequence& Join(Tween& tween);
    /// At `time` seconds from the sequence's start.
    Sequence& Insert(float time, Tween& tween);
    /// Empty time at the end of the timeline.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& InsertCallback(float time, std::function<void()> action);

    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetUnscaled(bool unscaled = true) { return Self(Tween::SetUnscaled(unscaled)); }
    Sequence& SetLink(GameObject& object) { return Self(Tween::SetLink(object)); }
    Sequence& OnComplete(std::function<void()> action) { return Self(Tween::OnComplete(std::move(action))); }

  protected:
    void Apply(float t) override;

  private:
    struct Child {
        double at;
        std::unique_ptr<Tween> tween;
    };
    Sequence& Self(Tween&) { return *this; }
    void Place(double at, Tween& tween);
    void Place(double at, std::unique_ptr<Tween> tween);

    std::vector<Child> children_;  // by start time, ties in the order added
    double end_ = 0;               // end of the timeline so far
    double lastStart_ = 0;         // where Join puts a tween
};

}  // namespace engine

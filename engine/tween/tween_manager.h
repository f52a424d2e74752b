#pragma once
// Owns every running tween and sequence and steps them once per frame (stage 7 of the frame). Iterates by
// index and holds no reference across a callback: callbacks may create and kill tweens freely. Kills are
// marked and swept at the end of the tick; tweens created during a frame first step in the next one.

#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

class TweenManager {
  public:
    static TweenManager& Instance();

    /// Takes ownership; the tween lives until it completes or is killed.
    Tween& Add(std::unique_ptr<Tween> tween);
    /// Hands a tween over to a new owner (a sequence); nullptr if this manager does not hold it.
    std::unique_ptr<Tween> Take(const Tween& tween);

    /// Steps every tween by its clock's delta, then sweeps the finished and the killed (runtime only).
    void Tick();
    /// Kills, without another step or its completion, every tween whose link or target is being destroyed.
    /// The scene calls it before it frees destroyed objects: a plain step then reads its guard through a
    /// plain pointer instead of asking the object table.
    void DropDoomed();
    /// Drops every tween without calling anything (a new runtime).
    void Clear();
    /// Tweens and sequences still active (not those inside sequences).
    size_t count() const;

  private:
    friend class Tween;

    std::vector<std::unique_ptr<Tween>> tweens_;  // nullptr where one was taken
    bool sweepDue_ = false;  // a tween finished, was killed or taken: its place goes at the end of a tick
};

}  // namespace engine

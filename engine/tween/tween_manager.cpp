#include "engine/tween/tween_manager.h"

#include <algorithm>

namespace engine {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
    tween->createdFrame_ = Time::frameCount();
    Tween& added = *tween;
    tweens_.push_back(std::move(tween));
    return added;
}

std::unique_ptr<Tween> TweenManager::Take(const Tween& tween) {
    // Tweens are usually taken in the frame that made them, so they sit at the back.
    for (size_t i = tweens_.size(); i-- > 0;) {
        if (tweens_[i].get() != &tween) continue;
        sweepDue_ = true;  // for the hole it leaves
        return std::move(tweens_[i]);
    }
    return nullptr;
}

void TweenManager::Tick() {
    const int64_t frame = Time::frameCount();
    const double deltas[] = {Time::deltaTime(), Time::unscaledDeltaTime()};  // by TimeBase
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween* tween = tweens_[i].get();
        if (!tween) continue;
        const double dt = deltas[static_cast<size_t>(tween->base_)];
        if (tween->hold_ == 0) {
            tween->Advance(dt);  // started, so not made this frame
        } else if (!tween->IsActive() || tween->createdFrame_ == frame) {
            continue;
        } else if (tween->hold_ & Tween::kPaused) {
            if (!tween->Alive()) tween->Die();  // a paused tween still dies with its link
        } else {
            tween->Step(dt);
        }
    }
    // Whatever left (finished, killed, taken) marked the sweep, which walks every tween again.
    if (sweepDue_) {
        std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t || !t->IsActive(); });
        sweepDue_ = false;
    }
}

void TweenManager::DropDoomed() {
    for (auto& tween : tweens_) {
        // Only an active tween's guard is sure to be in place.
        if (tween && tween->IsActive() && tween->guard_ && tween->guard_->isDestroying()) tween->Die();
    }
}

void TweenManager::Clear() {
    tweens_.clear();
    sweepDue_ = false;
}

size_t TweenManager::count() const {
    return std::count_if(tweens_.begin(), tweens_.end(),
                         [](const std::unique_ptr<Tween>& t) { return t && t->IsActive(); });
}

}  // namespace engine

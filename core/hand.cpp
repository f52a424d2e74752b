/*
 * Switches track 0 of a skeleton between three configured animations, looping only the move one,
 * and advances it by unscaled time during a pause.
 */
#include "core/hand.h"

#include "engine/time/time.h"

namespace pinwood {

void Hand::PlayAnimStart() {
    Play(_start, false);
}

void Hand::PlayAnimMove() {
    Play(_move, true);
}

void Hand::PlayAnimEnd() {
    Play(_end, false);
}

bool Hand::IsPlaying(std::string_view name) const {
    engine::SkeletonAnimation* skeleton = anim.get();
    if (!skeleton) return false;
    engine::TrackEntry* entry = skeleton->state().GetCurrent(0);
    // Checking entry->animation first keeps an unknown name from matching an empty track as null
    // against null.
    return entry && entry->animation && entry->animation == skeleton->data().FindAnimation(name);
}

void Hand::Play(const std::string& name, bool loop) {
    engine::SkeletonAnimation* skeleton = anim.get();
    if (!skeleton || IsPlaying(name)) return;
    skeleton->state().SetAnimation(0, name, loop);
}

void Hand::Update() {
    if (engine::Time::timeScale() != 0) return;
    if (engine::SkeletonAnimation* skeleton = anim.get()) skeleton->Step(engine::Time::unscaledDeltaTime());
}

}  // namespace pinwood

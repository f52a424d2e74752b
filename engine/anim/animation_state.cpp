/*
 * Keeps a queue of entries per track and moves their play heads. SetAnimation and AddAnimation
 * fill the queues, Update advances the front entries and hands over to queued ones at switchAt,
 * and Apply poses a skeleton from whatever is in front. Update only gathers notices while it walks
 * the tracks and calls listeners afterwards; each notice carries its track's version, which tells
 * whether a call has replaced or cleared that track since.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton.h"

namespace engine {

float TrackEntry::AnimationTime() const {
    float duration = animation ? animation->duration : 0;
    if (duration <= 0) return 0;
    float t = std::max(trackTime, 0.0f);
    // With a duration of 2 and a trackTime of 5, a loop is at 1 and a single play rests at 2.
    return loop ? std::fmod(t, duration) : std::min(t, duration);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

const Animation* AnimationState::Find(std::string_view name) const {
    const Animation* animation = data_->FindAnimation(name);
    // A skeleton that did not load was reported where it failed; its stand-in has no animation to miss.
    if (!animation && !data_->bones.empty())
        data_->WarnOnce(data_->source + ": no animation '" + std::string(name) + "'");
    return animation;
}

AnimationState::Track& AnimationState::TrackAt(int track) {
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
    return tracks_[track];
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = Find(name);
    if (!animation || track < 0) return nullptr;
    Track& t = TrackAt(track);
    t.entries.clear();
    t.entries.push_back({track, animation, loop, 1, 0, 0, nextSerial_++});
    // Lets an event at time 0 of the new entry fire on its first step.
    t.started = false;
    ++t.version;
    return &t.entries.front();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* animation = Find(name);
    if (!animation || track < 0) return nullptr;
    Track& t = TrackAt(track);
    TrackEntry entry{track, animation, loop, 1, delay, 0, nextSerial_++};
    if (t.entries.empty()) {
        // The wait is a negative play head: a delay of 0.5 starts at -0.5, and the entry neither
        // poses nor notifies until it reaches 0.
        entry.trackTime = -std::max(delay, 0.0f);
        t.started = false;
    }
    t.entries.push_back(entry);
    // Only the second entry has a switch time; those further back get theirs when Update moves
    // them up.
    if (t.entries.size() == 2) ScheduleSwitch(t);
    return &t.entries.back();
}

void AnimationState::ScheduleSwitch(Track& track) {
    if (track.entries.size() < 2) return;
    const TrackEntry& front = track.entries[0];
    float duration = front.animation->duration;
    float end = duration;
    if (front.loop && duration > 0) {
        // Rounds up to the end of the loop now playing, at least one: with duration 2 and
        // trackTime 3, ceil(1.5) = 2 loops end at 4, and a delay of 0.5 puts the switch at 4.5.
        float loops = std::max(1.0f, std::ceil(std::max(front.trackTime, 0.0f) / duration));
        end = loops * duration;
    }
    track.switchAt = end + track.entries[1].delay;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    tracks_[track].entries.clear();
    // The emptied track stays in the list, so track numbers held by pending notices remain valid
    // indices.
    ++tracks_[track].version;
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i)
        ClearTrack(i);
}

TrackEntry* AnimationState::GetCurrent(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || tracks_[track].entries.empty())
        return nullptr;
    return &tracks_[track].entries.front();
}

void AnimationState::Collect(const TrackEntry& entry, float from, float to, bool fromStart, uint32_t version,
                             std::vector<Notice>& notices) const {
    if (to < 0) return;
    float lo = fromStart ? std::max(from, 0.0f) : from;
    // The start is excluded except on an entry's first step, so steps that meet at 0.5 fire an
    // event at 0.5 once, in the earlier step, while an event at 0 is not lost.
    auto passed = [&](float t) { return (fromStart ? t >= lo : t > lo) && t <= to; };
    const Animation& animation = *entry.animation;
    float duration = animation.duration;
    auto notice = [&](const Event* event) { notices.push_back({entry, event, version}); };
    if (!entry.loop || duration <= 0) {
        for (const Event& event : animation.events) {
            if (passed(event.time)) notice(&event);
        }
        if (passed(duration)) notice(nullptr);
        return;
    }
    // Loop k spans [k * duration, (k + 1) * duration]: its events, then its completion, then the next loop's
    // events (an event at 0 fires again at each restart, after the completion).
    auto first = static_cast<int64_t>(std::floor(std::max(lo, 0.0f) / duration));
    auto last = static_cast<int64_t>(std::floor(to / duration));
    // With duration 2, going from 1.5 to 4.5 visits loops 0 to 2 and completes at 2 and 4; the end
    // at 6 is filtered out by `passed`.
    for (int64_t k = first; k <= last; ++k) {
        float start = static_cast<float>(k) * duration;
        for (const Event& event : animation.events) {
            if (passed(start + event.time)) notice(&event);
        }
        if (passed(start + duration)) notice(nullptr);
    }
}

void AnimationState::Update(float delta) {
    std::vector<Notice> notices;
    for (Track& track : tracks_) {
        if (track.entries.empty()) continue;
        float seconds = delta;  // real seconds left to play on this track
        for (;;) {
            TrackEntry& entry = track.entries.front();
            float scale = timeScale * entry.timeScale;
            float from = entry.trackTime, to = from + seconds * scale;
            bool fromStart = !track.started;
            if (to >= 0) track.started = true;
            if (track.entries.size() < 2 || to < track.switchAt) {
                Collect(entry, from, to, fromStart, track.version, notices);
                entry.trackTime = to;
                break;
            }
            // The queued entry takes over at switchAt and plays the rest of the frame.
            Collect(entry, from, track.switchAt, fromStart, track.version, notices);
            // Track time left over is turned back into real seconds, since the next entry may have
            // another time scale: at scale 2, reaching 5 with a switch at 4 leaves 0.5 s.
            seconds = scale > 0 ? (to - track.switchAt) / scale : 0;
            // The version is not raised here, so the finished entry's notices, which hold copies
            // of it, are still dispatched. Each pass removes one entry, so the loop ends when the
            // queue runs out at the latest.
            track.entries.pop_front();
            track.entries.front().trackTime = 0;
            track.started = false;
            ScheduleSwitch(track);
        }
    }
    // Dispatch by index: listeners may change the tracks. A track a listener replaced or cleared drops the
    // rest of its notices.
    for (const Notice& n : notices) {
        if (tracks_[n.entry.track].version != n.version) continue;
        if (n.event)
            event.Dispatch(n.entry, *n.event);
        else
            complete.Dispatch(n.entry);
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetBonesToSetupPose();
    skeleton.SetSlotColorsToSetupPose();
    for (const Track& track : tracks_) {
        if (track.entries.empty()) continue;
        const TrackEntry& entry = track.entries.front();
        // An entry still waiting out its delay leaves the pose to the setup and the other tracks.
        if (entry.trackTime < 0) continue;
        entry.animation->Apply(skeleton, entry.AnimationTime());
    }
}

void AnimationState::ApplyAttachments(Skeleton& skeleton) const {
    for (const Track& track : tracks_) {
        if (track.entries.empty()) continue;
        const TrackEntry& entry = track.entries.front();
        // Same test as in Apply, so a waiting entry does not change attachments early.
        if (entry.trackTime < 0) continue;
        entry.animation->ApplyAttachments(skeleton, entry.AnimationTime());
    }
}

}  // namespace engine

#pragma once
// Plays animations of one SkeletonData on numbered tracks. Each track plays one entry at a time and may queue
// more behind it; later tracks are applied over earlier ones. A new animation replaces the old one at once
// (no crossfade). Completion and event notifications are collected while time advances and dispatched after
// every track has advanced, so listeners may set, queue or clear animations freely.

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/listener_list.h"
#include "engine/anim/skeleton_data.h"

namespace engine {

class Skeleton;

struct TrackEntry {
    int track = 0;
    const Animation* animation = nullptr;  ///< lives as long as the skeleton data
    bool loop = false;
    float timeScale = 1;  ///< multiplies the state's time scale for this entry
    float delay = 0;      ///< queued entries: seconds after the previous entry ends
    /// Seconds played (scaled by the entry's time scale); negative while a first entry waits its delay.
    float trackTime = 0;
    uint64_t serial = 0;  ///< unique per entry

    /// Where in the animation the play head is: wrapped for loops, held at the end otherwise.
    float AnimationTime() const;
};

class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    /// Multiplies every track's time.
    float timeScale = 1;

    /// A completion: a non-looping entry reached its end, or a looping one the end of a loop.
    ListenerList<const TrackEntry&> complete;
    ListenerList<const TrackEntry&, const Event&> event;

    /// Plays `name` on `track` now, dropping what played and what was queued there. The returned entry
    /// stays valid until it leaves the track; nullptr (and one warning per name) for an unknown animation,
    /// which leaves the track as it was.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    /// Queues `name` to start `delay` seconds after the last entry of `track` ends (a looping entry ends
    /// at the end of the loop it is playing when its successor is due). On an empty track it starts after
    /// `delay`.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    /// The entry playing on `track`, or nullptr; valid until it leaves the track.
    TrackEntry* GetCurrent(int track);

    /// Advances every track by `delta` seconds, then dispatches completions and events.
    void Update(float delta);
    /// Poses `skeleton`: bones and slot colours go back to the setup pose, then every track's animation is
    /// applied in track order. Slot attachments keep their values (a hat the game put on) unless keyed.
    void Apply(Skeleton& skeleton) const;
    /// Sets only the slot attachments the tracks' animations key, as Apply would: they stay behind after
    /// the animation that keyed them, so they are kept up every step even while no bone is posed.
    void ApplyAttachments(Skeleton& skeleton) const;

    const SkeletonData& data() const { return *data_; }

  private:
    struct Track {
        std::deque<TrackEntry> entries;  // front plays; the rest are queued
        float switchAt = 0;              // front's track time at which the next entry takes over
        bool started = false;            // the front has fired what lies at its time 0
        uint32_t version = 0;            // bumped when a call replaces or clears the track
    };
    struct Notice {
        TrackEntry entry;
        const Event* event;  // nullptr: a completion
        uint32_t version;
    };
    const Animation* Find(std::string_view name) const;
    Track& TrackAt(int track);
    void ScheduleSwitch(Track& track);
    /// Collects the events and completions of `entry` as its time goes from `from` to `to`.
    void Collect(const TrackEntry& entry, float from, float to, bool fromStart, uint32_t version,
                 std::vector<Notice>& notices) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    uint64_t nextSerial_ = 1;
};

}  // namespace engine

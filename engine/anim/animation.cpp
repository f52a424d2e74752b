/*
 * Turns keyed timelines into a pose: Apply samples each timeline, writes bones and slot colours,
 * then calls ApplyAttachments. Bone values are combined with the setup pose, not the present one,
 * so applying twice changes nothing and a later animation overwrites an earlier one where both key
 * the same property. Keys must be sorted by time, as both lookups are binary searches.
 */
#include "engine/anim/animation.h"

#include <algorithm>

#include "engine/anim/skeleton.h"

namespace engine {

std::array<float, 4> Timeline::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    // First key after `time`; the one before it governs the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const CurveKey& key) { return t < key.time; });
    if (next == keys.end()) return keys.back().value;
    const CurveKey& from = *(next - 1);
    if (from.stepped) return from.value;
    // Here from.time <= time < next->time, so the divisor is above zero even when keys share a
    // time. With keys 10 at 0 s and 30 at 2 s, time 0.5 gives t = 0.25 and the value 15.
    float t = (time - from.time) / (next->time - from.time);
    std::array<float, 4> out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = from.value[i] + (next->value[i] - from.value[i]) * t;
    return out;
}

void Animation::Apply(Skeleton& skeleton, float time) const {
    auto bones = skeleton.bones();
    auto slots = skeleton.slots();
    for (const Timeline& timeline : timelines) {
        std::array<float, 4> v = timeline.Sample(time);
        if (timeline.kind == Timeline::Kind::Color) {
            slots[timeline.target].color = {v[0], v[1], v[2], v[3]};
            // For a colour, `target` is a slot index and must not reach the bone lookup below.
            continue;
        }
        Bone& bone = bones[timeline.target];
        const BoneData& setup = *bone.data;
        switch (timeline.kind) {
            case Timeline::Kind::Rotate:
                bone.rotation = setup.rotation + v[0];
                break;
            case Timeline::Kind::Translate:
                bone.x = setup.x + v[0], bone.y = setup.y + v[1];
                break;
            case Timeline::Kind::Scale:
                bone.scaleX = setup.scaleX * v[0], bone.scaleY = setup.scaleY * v[1];
                break;
            case Timeline::Kind::Color:
                break;
        }
    }
    ApplyAttachments(skeleton, time);
}

void Animation::ApplyAttachments(Skeleton& skeleton, float time) const {
    auto slots = skeleton.slots();
    for (const AttachmentTimeline& timeline : attachmentTimelines) {
        auto next = std::upper_bound(timeline.keys.begin(), timeline.keys.end(), time,
                                     [](float t, const AttachmentKey& key) { return t < key.time; });
        // Before the first key its value already applies, so the list must not be empty.
        const AttachmentKey& key = next == timeline.keys.begin() ? *next : *(next - 1);
        skeleton.SetSlotAttachment(slots[timeline.slot], key.name ? std::string_view(*key.name) : "");
    }
}

}  // namespace engine

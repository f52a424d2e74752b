#pragma once
// One named animation of a skeleton: keyed timelines on bones (rotate, translate, scale) and slots (colour,
// attachment), and named events. Values are relative to the setup pose, except slot colour and attachment.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Skeleton;

struct Event {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct CurveKey {
    float time = 0;
    std::array<float, 4> value{};  ///< rotate: [0]; translate/scale: [0], [1]; colour: r, g, b, a
    bool stepped = false;          ///< hold this value until the next key
};

struct Timeline {
    enum class Kind { Rotate, Translate, Scale, Color };
    Kind kind = Kind::Rotate;
    int target = 0;  ///< bone index, or slot index for colour
    std::vector<CurveKey> keys;

    /// The value at `time`: held before the first and after the last key, interpolated between.
    std::array<float, 4> Sample(float time) const;
};

struct AttachmentKey {
    float time = 0;
    std::optional<std::string> name;  ///< nothing: the slot shows nothing
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

class Animation {
  public:
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    std::vector<Event> events;  ///< sorted by time

    /// Poses the keyed bones and slots of `skeleton` at `time` (seconds into the animation, 0..duration).
    void Apply(Skeleton& skeleton, float time) const;
    /// Sets only the keyed slot attachments at `time` (part of Apply).
    void ApplyAttachments(Skeleton& skeleton, float time) const;
};

}  // namespace engine

#pragma once
// The shared, read-only description of one skeleton file: bones with their setup pose, slots in draw order,
// skins with their attachments, and animations. Loaded by resource path ("Skeletons/screw_0") and shared by
// every Skeleton made from it. The JSON format is described in docs/skeleton-format.md.

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {

class Texture;

struct BoneData {
    std::string name;
    int parent = -1;  ///< index of a bone listed earlier; -1 for the root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  ///< setup attachment name; empty shows nothing
    Color color;
};

/// An image or a filled shape, stored as triangles in the space of its slot's bone.
struct Attachment {
    enum class Type { Image, Shape };
    Type type = Type::Shape;
    std::string name;
    std::string path;  ///< image: resource path of the PNG; empty for shapes
    Color color;
    std::vector<Vec2> points;
    std::vector<Vec2> uvs;  ///< one per point (images only)
    std::vector<int> indices;

    /// The image's texture, loaded on first draw; lives as long as the data.
    mutable std::shared_ptr<Texture> texture;
    mutable bool textureLoaded = false;
};

struct Skin {
    std::string name;
    /// Per slot index: attachment name -> attachment.
    std::vector<std::map<std::string, Attachment, std::less<>>> slots;

    const Attachment* Find(int slot, std::string_view name) const;
};

class SkeletonData {
  public:
    static constexpr std::array<std::string_view, 1> kExtensions{".json"};
    /// Reads and parses a skeleton file; nullptr with an error line naming the file and the field.
    static std::shared_ptr<SkeletonData> LoadFromFile(const std::filesystem::path& file);
    /// Parses skeleton JSON; `source` names it in log lines. nullptr when a required field is missing or
    /// wrong; unknown references are skipped with a warning.
    static std::shared_ptr<SkeletonData> Parse(std::string_view json, std::string_view source);

    std::string name;
    std::string source;  ///< where it came from, for log lines
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::map<std::string, Animation, std::less<>> animations;

    int FindBone(std::string_view bone) const;
    int FindSlot(std::string_view slot) const;
    const Skin* FindSkin(std::string_view skin) const;
    const Skin* defaultSkin() const { return FindSkin("default"); }
    const Animation* FindAnimation(std::string_view animation) const;

    /// Logs a warning the first time `what` is reported for this data, and nothing after.
    void WarnOnce(const std::string& what) const;

  private:
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine

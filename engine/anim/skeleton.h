#pragma once
// One posed instance of a SkeletonData: bones with local and world transforms, slots with their current
// colour and attachment, the active skin and the overall alpha. Animations pose it; renderers draw it.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  ///< local pose in the parent's space
    Affine2 world;  ///< skeleton space; valid after Skeleton::UpdateWorldTransform
};

struct Slot {
    const SlotData* data = nullptr;
    int index = 0;
    Color color;
    std::string attachmentName;              ///< empty: nothing shown
    const Attachment* attachment = nullptr;  ///< what the name resolves to in the skin (or the default skin)
};

class Skeleton {
  public:
    /// Starts in the setup pose with the default skin.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    /// Overall alpha: multiplies the alpha of everything drawn.
    float a = 1;

    const SkeletonData& data() const { return *data_; }
    std::span<Bone> bones() { return bones_; }
    std::span<const Bone> bones() const { return bones_; }
    /// In draw order, first drawn first.
    std::span<Slot> slots() { return slots_; }
    std::span<const Slot> slots() const { return slots_; }
    /// Valid while this skeleton lives; nullptr when there is no such bone or slot.
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    /// Switches skins; every slot's attachment name is looked up again in the new skin. An unknown skin is
    /// warned about once and changes nothing.
    bool SetSkin(std::string_view name);
    const Skin* skin() const { return skin_; }
    /// Shows `attachment` in `slot`; an empty name clears it. Unknown names are warned about once and
    /// change nothing.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    /// Sets the slot's attachment by name through the skin lookup; keeps the name even when it resolves to
    /// nothing (the skin may supply it later).
    void SetSlotAttachment(Slot& slot, std::string_view attachment);
    /// The attachment `name` of a slot in the active skin, else in the default skin, else nullptr.
    const Attachment* GetAttachment(int slot, std::string_view name) const;

    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetSlotColorsToSetupPose();
    void SetToSetupPose();
    /// Composes bone world transforms (skeleton space) from the local poses, parents first.
    void UpdateWorldTransform();

  private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
};

}  // namespace engine

/*
 * Holds the changing pose of one skeleton over shared, read-only data: bones and slots are arrays
 * parallel to the data's, each element pointing back at its setup values. Pose changes touch local
 * values only, so UpdateWorldTransform has to run after them to bring the world matrices up to
 * date. A slot remembers its attachment by name as well as by pointer, which lets a change of skin
 * look the same name up again.
 */
#include "engine/anim/skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i)
        bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data = &data_->slots[i];
        slots_[i].index = static_cast<int>(i);
    }
    // The skin comes before the setup pose, since attachment names are resolved through it.
    skin_ = data_->defaultSkin();
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[i];
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* skin = data_->FindSkin(name);
    if (!skin) {
        data_->WarnOnce(data_->source + ": no skin '" + std::string(name) + "'");
        return false;
    }
    skin_ = skin;
    // A name that neither the new skin nor the default has leaves the slot empty but is kept, so a
    // later skin can bring it back.
    for (Slot& slot : slots_)
        slot.attachment =
            slot.attachmentName.empty() ? nullptr : GetAttachment(slot.index, slot.attachmentName);
    return true;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachment) {
    Slot* slot = FindSlot(slotName);
    if (!slot) {
        data_->WarnOnce(data_->source + ": no slot '" + std::string(slotName) + "'");
        return false;
    }
    if (!attachment.empty() && !GetAttachment(slot->index, attachment)) {
        data_->WarnOnce(data_->source + ": no attachment '" + std::string(attachment) + "' for slot '" +
                        std::string(slotName) + "'");
        return false;
    }
    SetSlotAttachment(*slot, attachment);
    return true;
}

void Skeleton::SetSlotAttachment(Slot& slot, std::string_view attachment) {
    // An unchanged name costs no lookup, unless it found nothing last time. Unlike in
    // SetAttachment, a name that is not found is stored here and shows nothing.
    if (slot.attachmentName == attachment && (slot.attachment || attachment.empty())) return;
    slot.attachmentName = attachment;
    slot.attachment = attachment.empty() ? nullptr : GetAttachment(slot.index, attachment);
}

const Attachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
    if (skin_) {
        if (const Attachment* found = skin_->Find(slot, name)) return found;
    }
    const Skin* fallback = data_->defaultSkin();
    return fallback && fallback != skin_ ? fallback->Find(slot, name) : nullptr;
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones_) {
        const BoneData& d = *bone.data;
        bone.x = d.x, bone.y = d.y, bone.rotation = d.rotation, bone.scaleX = d.scaleX,
        bone.scaleY = d.scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    SetSlotColorsToSetupPose();
    for (Slot& slot : slots_)
        SetSlotAttachment(slot, slot.data->attachment);
}

void Skeleton::SetSlotColorsToSetupPose() {
    for (Slot& slot : slots_)
        slot.color = slot.data->color;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::UpdateWorldTransform() {
    // One pass is enough only while parents stand before their children in the list; a child
    // placed earlier would use its parent's matrix from the previous update.
    for (Bone& bone : bones_) {
        Affine2 local = Affine2::TRS({bone.x, bone.y}, bone.rotation, {bone.scaleX, bone.scaleY});
        int parent = bone.data->parent;
        bone.world = parent < 0 ? local : bones_[parent].world * local;
    }
}

}  // namespace engine

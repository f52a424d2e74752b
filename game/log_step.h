#pragma once
// The undo record: a snapshot of the board before a change, naming slots and screws by index (-1: none) and
// joints by reference. Plain data owned by the level's log.

#include <vector>

#include "engine/math/vec.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/scene/object.h"

namespace pinwood {

struct NodeLog {
    int screwIndex = -1;
    bool isLockAds = false;
};

struct ScrewLog {
    int nodeIndex = -1;
    bool isLocks = false;
    bool isActive = true;
    engine::Vec3 positon;
    std::vector<engine::Ref<engine::HingeJoint2D>> hingeJoints;
};

/// A rotation about z as a quaternion (x, y, z, w).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    static Quaternion AboutZ(float degrees);
    /// The angle about z in degrees (the recorded one, give or take whole turns).
    float Degrees() const;
};

struct WoodLog {
    engine::Vec3 positon;
    Quaternion rotation;
    std::vector<engine::Ref<engine::HingeJoint2D>> hingeJoints;
    std::vector<int> listIndexScrew;
};

struct LogStep {
    std::vector<NodeLog> Nodes;
    std::vector<ScrewLog> Screws;
    std::vector<WoodLog> Woods;
    std::vector<bool> Keys;
    engine::Vec3 itemPositon;
};

}  // namespace pinwood

#include "game/board_invariants.h"

#include <algorithm>

#include "game/hole.h"
#include "game/level.h"
#include "game/node.h"
#include "game/screw.h"
#include "game/wood.h"

namespace pinwood {

namespace {
std::string Slot(size_t i) {
    return "slot " + std::to_string(i);
}
std::string ScrewName(size_t i) {
    return "screw " + std::to_string(i);
}
}  // namespace

std::vector<std::string> BoardInvariants::Check(const Level& level) {
    std::vector<std::string> out;
    int raised = 0;
    for (size_t i = 0; i < level.Nodes.size(); ++i) {
        const Node* n = level.Nodes[i].get();
        if (!n) {
            out.push_back(Slot(i) + ": gone");
            continue;
        }
        if (n->nodeIndex != static_cast<int>(i))
            out.push_back(Slot(i) + ": nodeIndex is " + std::to_string(n->nodeIndex));
        const Screw* s = n->screw.get();
        if (s && s->node.get() != n) out.push_back(Slot(i) + ": its screw sits elsewhere");
        if (n->hasSew != (s != nullptr)) out.push_back(Slot(i) + ": hasSew disagrees with its screw");
        if (const auto* ads = n->ads.get(); ads && ads->activeSelf() != n->isLockAds)
            out.push_back(Slot(i) + ": lock marker disagrees with isLockAds");
    }
    std::vector<const engine::HingeJoint2D*> listed;
    for (size_t i = 0; i < level.Screws.size(); ++i) {
        const Screw* s = level.Screws[i].get();
        if (!s) {
            out.push_back(ScrewName(i) + ": gone");
            continue;
        }
        if (s->screwIndex != static_cast<int>(i))
            out.push_back(ScrewName(i) + ": screwIndex is " + std::to_string(s->screwIndex));
        if (!s->isOff) ++raised;
        if (const Node* n = s->node.get(); n && n->screw.get() != s)
            out.push_back(ScrewName(i) + ": its slot holds another screw");
        for (const auto& ref : s->hingeJoints) {
            const engine::HingeJoint2D* j = ref.get();
            if (!j) {
                out.push_back(ScrewName(i) + ": lists a joint that is gone");
                continue;
            }
            if (!j->enabled() || j->connectedBody() != s->body.get())
                out.push_back(ScrewName(i) + ": lists a joint that is not pinned to it");
            listed.push_back(j);
        }
    }
    if (raised > 1) out.push_back(std::to_string(raised) + " screws raised at once");
    for (size_t h = 0; h < level.Holes.size(); ++h) {
        const Hole* hole = level.Holes[h].get();
        const engine::HingeJoint2D* j = hole ? hole->hingeJoint.get() : nullptr;
        if (!j || !j->enabled()) continue;
        std::string name = "hole " + std::to_string(h);
        if (!j->connectedBody()) out.push_back(name + ": enabled with no screw (pinned to the world)");
        if (std::find(listed.begin(), listed.end(), j) == listed.end())
            out.push_back(name + ": enabled but no screw lists it");
        if (!j->isPinned()) out.push_back(name + ": enabled but has no physics joint");
    }
    if (level.Keys.size() != level.Locks.size()) out.push_back("keys and locks differ in number");
    for (size_t i = 0; i < std::min(level.Keys.size(), level.Locks.size()); ++i) {
        const auto* key = level.Keys[i].get();
        const auto* lock = level.Locks[i].get();
        if (key && lock && key->activeSelf() != lock->activeSelf())
            out.push_back("key " + std::to_string(i) + " and its lock differ in being shown");
    }
    return out;
}

}  // namespace pinwood

/*
 * Cross-checks links that the board stores in more than one place and reports each disagreement as
 * text, without changing the board. Check walks slots, screws, holes, key and lock pairs and
 * moving pieces, and its rules are meant to hold at any moment of play. CheckStart runs Check
 * first, then compares the board with its level data and replays the solution's taps to find where
 * each hint marker belongs. Its extra rules suit only a board on which no move has been made.
 */
#include "game/board_invariants.h"

#include <algorithm>
#include <utility>

#include "engine/physics/rigidbody2d.h"
#include "game/hole.h"
#include "game/key.h"
#include "game/level.h"
#include "game/level_data.h"
#include "game/lock.h"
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
        // Slot and screw point at each other; this tests the link from the slot's side, and the
        // screw loop tests it from the other.
        if (s && s->node.get() != n) out.push_back(Slot(i) + ": its screw sits elsewhere");
        if (n->hasSew != (s != nullptr)) out.push_back(Slot(i) + ": hasSew disagrees with its screw");
        if (const auto* ads = n->ads.get(); ads && ads->activeSelf() != n->isLockAds)
            out.push_back(Slot(i) + ": lock marker disagrees with isLockAds");
    }
    // Gathers the joints that screws claim, so the hole loop can find enabled joints that no screw
    // claims.
    std::vector<const engine::HingeJoint2D*> listed;
    for (size_t i = 0; i < level.Screws.size(); ++i) {
        const Screw* s = level.Screws[i].get();
        if (!s) {
            out.push_back(ScrewName(i) + ": gone");
            continue;
        }
        if (s->screwIndex != static_cast<int>(i))
            out.push_back(ScrewName(i) + ": screwIndex is " + std::to_string(s->screwIndex));
        // A screw with `isOff` false counts as raised, and at most one may be.
        if (!s->isOff) ++raised;
        if (const Node* n = s->node.get(); n && n->screw.get() != s)
            out.push_back(ScrewName(i) + ": its slot holds another screw");
        for (const auto& ref : s->hingeJoints) {
            const engine::HingeJoint2D* j = ref.get();
            if (!j) {
                out.push_back(ScrewName(i) + ": lists a joint that is gone");
                continue;
            }
            // A listed joint must be live and connected to this very screw's body; it is still
            // added to `listed`, so the hole loop doesn't report it a second time as unclaimed.
            if (!j->enabled() || j->connectedBody() != s->body.get())
                out.push_back(ScrewName(i) + ": lists a joint that is not pinned to it");
            listed.push_back(j);
        }
    }
    if (raised > 1) out.push_back(std::to_string(raised) + " screws raised at once");
    for (size_t h = 0; h < level.Holes.size(); ++h) {
        const Hole* hole = level.Holes[h].get();
        const engine::HingeJoint2D* j = hole ? hole->hingeJoint.get() : nullptr;
        // A disabled joint is the normal state of a hole without a screw, so there is nothing to
        // check.
        if (!j || !j->enabled()) continue;
        std::string name = "hole " + std::to_string(h);
        if (!j->connectedBody()) out.push_back(name + ": enabled with no screw (pinned to the world)");
        if (std::find(listed.begin(), listed.end(), j) == listed.end())
            out.push_back(name + ": enabled but no screw lists it");
        if (!j->isPinned()) out.push_back(name + ": enabled but has no physics joint");
    }
    if (level.Keys.size() != level.Locks.size()) out.push_back("keys and locks differ in number");
    // Keys and locks pair up by index; stopping at the shorter list keeps the access in range when
    // the counts differ.
    for (size_t i = 0; i < std::min(level.Keys.size(), level.Locks.size()); ++i) {
        const auto* key = level.Keys[i].get();
        const auto* lock = level.Locks[i].get();
        const Lock* piece = lock ? lock->GetComponent<Lock>() : nullptr;
        // A broken lock fades out for a moment after its key has gone.
        if (key && lock && key->activeSelf() != lock->activeSelf() && !(piece && piece->fading()))
            out.push_back("key " + std::to_string(i) + " and its lock differ in being shown");
        const Key* k = key ? key->GetComponent<Key>() : nullptr;
        const Screw* held = k ? k->screw.get() : nullptr;
        // A screw tied to a key must be locked exactly as long as that key is shown.
        if (held && held->isLocks != key->activeSelf())
            out.push_back("key " + std::to_string(i) +
                          (held->isLocks ? " is gone but its screw is still locked"
                                         : " is shown but its screw is free"));
    }
    for (size_t i = 0; i < level.Movers.size(); ++i) {
        const engine::GameObject* m = level.Movers[i].get();
        const auto* body = m ? m->GetComponent<engine::Rigidbody2D>() : nullptr;
        // A missing piece, one without a body and one whose body isn't kinematic all give the same
        // message.
        if (!body || !body->isKinematic())
            out.push_back("moving piece " + std::to_string(i) + ": not a kinematic body on the board");
    }
    return out;
}

}  // namespace pinwood

namespace pinwood {

std::vector<std::string> BoardInvariants::CheckStart(const Level& level, const LevelData& data) {
    std::vector<std::string> out = Check(level);
    // The steps below use slot and screw numbers from the data as indices into the level's lists,
    // so a size mismatch ends the check here.
    if (level.Nodes.size() != data.slots.size() || level.Screws.size() != data.screws.size()) {
        out.push_back("board does not match its file");
        return out;
    }
    for (size_t i = 0; i < level.Screws.size(); ++i) {
        const Screw* s = level.Screws[i].get();
        const Node* n = s ? s->node.get() : nullptr;
        if (!n) {
            out.push_back(ScrewName(i) + ": starts off the board");
            continue;
        }
        if (!s->isOff) out.push_back(ScrewName(i) + ": starts raised");
        if (n->IsBlocked(Node::kBlockRadius))
            out.push_back(Slot(n->nodeIndex) + ": holds " + ScrewName(i) + " under solid wood");
        engine::Vec2 at = n->transform().position().xy();
        for (size_t h = 0; h < level.Holes.size(); ++h) {
            const Hole* hole = level.Holes[h].get();
            if (!hole) continue;
            // Compares two independent answers for each hole: whether it lies within pin distance
            // of the screw's slot, and whether the screw lists its joint. The distance test is
            // strict, so a hole exactly at the limit counts as out of reach.
            bool near = (hole->transform().position().xy() - at).Length() < Level::kPinDistance;
            bool listed = std::any_of(s->hingeJoints.begin(), s->hingeJoints.end(),
                                      [&](const auto& j) { return j.get() == hole->hingeJoint.get(); });
            if (near && !listed) out.push_back(ScrewName(i) + ": hole " + std::to_string(h) + " is unpinned");
            if (listed && !near)
                out.push_back(ScrewName(i) + ": pins hole " + std::to_string(h) + " away from its slot");
        }
    }
    // Where each screw is when its tap comes: a screw moves with every slot tap that follows it.
    std::vector<int> at(data.screws.size());
    for (size_t i = 0; i < data.screws.size(); ++i)
        at[i] = data.screws[i].slot;
    if (level.hints.size() != data.solution.size())
        out.push_back("hints: " + std::to_string(level.hints.size()) + " markers for " +
                      std::to_string(data.solution.size()) + " taps");
    // Holds the index of the screw lifted by the replay, or -1 when none is.
    int raised = -1;
    for (size_t k = 0; k < data.solution.size(); ++k) {
        const TapData& tap = data.solution[k];
        bool screwTap = tap.target == TapData::Target::Screw;
        // True for a screw tap while one is already raised, and for a slot tap while none is. The
        // replay stops there, since later positions can't be followed.
        if (screwTap == (raised >= 0)) {
            out.push_back("solution[" + std::to_string(k) + "]: moves alternate a screw tap and a slot tap");
            break;
        }
        // A screw tap's marker belongs at the slot the screw occupies by then. If screw 0 starts
        // in slot 3 and the taps are screw 0, slot 5, screw 0, the expected slots are 3, 5 and 5.
        int slot = screwTap ? at[tap.index] : tap.index;
        if (screwTap)
            raised = tap.index;
        else
            at[std::exchange(raised, -1)] = tap.index;
        // A tap without a marker is skipped, as the count mismatch was reported above, but only
        // after the replay has taken its move into account.
        if (k >= level.hints.size() || slot < 0) continue;
        const engine::GameObject* hint = level.hints[k].get();
        engine::Vec2 want = level.Nodes[slot]->transform().position().xy() + Level::kHintOffset;
        if (!hint || hint->activeSelf() || (hint->transform().position().xy() - want).Length() > 0.01f)
            out.push_back("hints[" + std::to_string(k) + "]: not an inactive marker by its tap's target");
    }
    // Level 12 must name the clip "LV12", without padding.
    std::string clip = "LV" + std::to_string(data.number);
    if (level.clip_win_normal != clip)
        out.push_back("clip_win_normal: \"" + level.clip_win_normal + "\", expected \"" + clip + "\"");
    return out;
}

}  // namespace pinwood

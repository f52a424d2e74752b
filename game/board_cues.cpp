/*
 * Works out the board's visual hints again only when something they depend on has changed. Each
 * watched frame, LateUpdate has Describe flatten the board into a list of numbers and compares it
 * with the previous list. An unchanged board only has its glows pulsed, while a changed one goes
 * through Refresh, which switches covers, glows and plank outlines. Whatever Refresh comes to
 * depend on must therefore also be recorded in Describe, or its changes would go unnoticed.
 */
#include "game/board_cues.h"

#include <cmath>

#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "game/level.h"
#include "game/node.h"
#include "game/plank_renderer.h"
#include "game/screw.h"
#include "game/wood.h"

namespace pinwood {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

// With joints pinned to A, A and one disabled, the answer for A is true; with A and B it is false
// for both. A plank with no live pin is held by nobody, so it gives false too.
bool BoardCues::HoldsAlone(const Screw& screw, const Wood& wood) {
    bool held = false;
    for (const auto& ref : wood.hingeJoints) {
        const engine::HingeJoint2D* joint = ref.get();
        if (!joint || !joint->enabled() || !joint->connectedBody()) continue;
        if (joint->connectedBody() != screw.body.get()) return false;
        held = true;
    }
    return held;
}

void BoardCues::Describe(const Level& level, std::vector<uint64_t>& out) const {
    auto key = [&out](const void* p) { out.push_back(reinterpret_cast<uintptr_t>(p)); };
    out.clear();
    const Screw* up = level.GetScrewUp();
    bool choosing = up && !up->travelling();
    key(up);
    // Recorded apart from the pointer, because the same screw stays raised when it starts
    // travelling and the cues must change then.
    out.push_back(choosing);
    for (const auto& ref : level.Nodes) {
        const Node* node = ref.get();
        // A missing piece still adds its null key, so its disappearance alters the list.
        key(node);
        if (!node) continue;
        key(node->screw.get());
        out.push_back(node->isLockAds);
        out.push_back(node->transform().poseStamp());
    }
    for (const auto& ref : level.Woods) {
        const Wood* wood = ref.get();
        key(wood);
        if (!wood) continue;
        out.push_back(wood->gameObject().activeInHierarchy());
        out.push_back(wood->transform().poseStamp());
        if (!choosing) continue;  // only a choice outlines planks by what holds them
        for (const auto& joint : wood->hingeJoints) {
            key(joint.get());
            if (!joint) continue;
            out.push_back(joint->enabled());
            key(joint->connectedBody());
        }
    }
}

void BoardCues::LateUpdate() {
    const engine::RenderDevice* device = engine::RenderSystem::Instance().device();
    // Unwatched frames leave the cues as they were last worked out, so they still match `seen_`.
    if (!device || !device->watched()) return;
    Level* level = gameObject().GetComponent<Level>();
    if (!level) return;
    Describe(*level, now_);
    if (now_ == seen_) {
        Breathe();
        return;
    }
    // Swapping makes the fresh description the reference and keeps the old buffer for the next
    // frame to refill.
    std::swap(now_, seen_);
    Refresh();
}

void BoardCues::Breathe() {
    // A slow breath (1.4 s) on real time, so the glow lives on while the game's time is stopped.
    auto breath = static_cast<float>(0.5 + 0.5 * std::sin(engine::Time::unscaledTime() * 4.5));
    // Alpha swings between 0.45 and 0.85 as the breath goes from 0 to 1; hidden glows are skipped.
    for (const auto& ref : glows)
        if (auto* o = ref.get(); o && o->activeSelf())
            if (auto* sprite = o->GetComponent<engine::SpriteRenderer>())
                sprite->color.a = 0.45f + 0.4f * breath;
}

void BoardCues::Refresh() {
    Level* level = gameObject().GetComponent<Level>();
    if (!level) return;
    Screw* up = level->GetScrewUp();
    // A screw on its way has its slot already: the choice is made, so the cues of the choice go.
    bool choosing = up && !up->travelling();
    // Covers and glows are matched to slots by index, and a list shorter than the slots just
    // leaves the rest without that cue.
    for (size_t i = 0; i < level->Nodes.size(); ++i) {
        const Node* node = level->Nodes[i].get();
        if (!node) continue;
        bool open = node->HaveDown(Node::kBlockRadius);
        // An empty slot with no ad lock that still refuses a screw is taken to be under wood.
        bool covered = !open && !node->screw && !node->isLockAds;
        if (i < covers.size()) Show(covers[i], covered);
        if (i < glows.size()) Show(glows[i], choosing && open);
    }
    for (const auto& ref : level->Woods) {
        Wood* wood = ref.get();
        if (!wood) continue;
        if (auto* plank = wood->gameObject().GetComponent<PlankRenderer>())
            plank->outlined = choosing && HoldsAlone(*up, *wood);
    }
    // Sets the alpha of glows that were shown just now, so they don't wait for the next frame.
    Breathe();
}

}  // namespace pinwood

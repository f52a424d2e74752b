#include "game/board_cues.h"

#include <cmath>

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

void BoardCues::Refresh() {
    Level* level = gameObject().GetComponent<Level>();
    if (!level) return;
    Screw* up = level->GetScrewUp();
    // A screw on its way has its slot already: the choice is made, so the cues of the choice go.
    bool choosing = up && !up->travelling();
    // A slow breath (1.4 s) on real time, so the glow lives on while the game's time is stopped.
    auto breath = static_cast<float>(0.5 + 0.5 * std::sin(engine::Time::unscaledTime() * 4.5));
    for (size_t i = 0; i < level->Nodes.size(); ++i) {
        const Node* node = level->Nodes[i].get();
        if (!node) continue;
        bool open = node->HaveDown(Node::kBlockRadius);
        bool covered = !open && !node->screw && !node->isLockAds;
        if (i < covers.size()) Show(covers[i], covered);
        if (i >= glows.size()) continue;
        Show(glows[i], choosing && open);
        if (auto* o = glows[i].get(); o && choosing && open)
            if (auto* sprite = o->GetComponent<engine::SpriteRenderer>())
                sprite->color.a = 0.45f + 0.4f * breath;
    }
    for (const auto& ref : level->Woods) {
        Wood* wood = ref.get();
        if (!wood) continue;
        if (auto* plank = wood->gameObject().GetComponent<PlankRenderer>())
            plank->outlined = choosing && HoldsAlone(*up, *wood);
    }
}

}  // namespace pinwood

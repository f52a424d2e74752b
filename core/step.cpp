/*
 * Opening a step activates its object and queues its fades; with `isNextSep` one more delayed call
 * closes it. OnClose then runs the callback given to Open, which lets a sequence move on. The
 * queued calls look the step up through a Ref when they fire, so a step destroyed meanwhile is
 * passed over.
 */
#include "core/step.h"

#include "core/utils.h"
#include "engine/time/scheduler.h"

namespace pinwood {

namespace {
void FadeAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool show) {
    for (const auto& ref : objects) {
        engine::GameObject* o = ref.get();
        if (!o) continue;
        if (show)
            Utils::FadeShow(*o, Step::kFadeSeconds);
        else
            Utils::FadeHide(*o, Step::kFadeSeconds);
    }
}
}  // namespace

void Step::Open(std::function<void()> action) {
    callback = std::move(action);
    gameObject().SetActive(true);
    auto& scheduler = engine::Scheduler::Instance();
    engine::Ref<Step> self(this);
    // Owned by the sequence's object, so a fade still due when the step closes happens all the same; the
    // calls die with the level.
    engine::Transform* parent = transform().parent();
    // A step without a parent owns its calls itself.
    engine::GameObject& owner = parent ? parent->gameObject() : gameObject();
    scheduler.Delay(owner, timeDelay, [self] {
        if (Step* s = self.get()) FadeAll(s->listShow, true);
    });
    scheduler.Delay(owner, show_timeDelay, [self] {
        if (Step* s = self.get()) FadeAll(s->listShow, true);
    });
    scheduler.Delay(owner, hide_timeDelay, [self] {
        if (Step* s = self.get()) FadeAll(s->ListHide, false);
    });
    // Without this flag the callback waits until something else calls OnClose.
    if (isNextSep) {
        scheduler.Delay(owner, nextStep_timeDelay, [self] {
            if (Step* s = self.get()) s->OnClose();
        });
    }
}

void Step::OnClose() {
    // Hidden before the callback runs, so this step is already inactive when the next one opens.
    gameObject().SetActive(false);
    if (callback) callback();
}

}  // namespace pinwood

#include "core/step.h"

#include "engine/time/scheduler.h"

namespace pinwood {

namespace {
void FadeAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool show) {
    for (const auto& ref : objects) {
        if (engine::GameObject* o = ref.get())
            o->SetActive(show);  // Utils::FadeShow / FadeHide (0.2 s) join with core/utils.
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
    if (isNextSep) {
        scheduler.Delay(owner, nextStep_timeDelay, [self] {
            if (Step* s = self.get()) s->OnClose();
        });
    }
}

void Step::OnClose() {
    gameObject().SetActive(false);
    if (callback) callback();
}

}  // namespace pinwood

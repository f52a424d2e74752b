/*
 * Three delayed calls start side by side in Open: one opens the step at `index`, one fades in
 * listShow, one fades out ListHide. From then on the steps drive the chain themselves: the
 * callback handed to Step::Open leads back to NextStep, which advances `index` and opens the
 * following step.
 */
#include "core/pose_handler.h"

#include "core/utils.h"
#include "engine/time/scheduler.h"

namespace pinwood {

void PoseHandler::Open() {
    index = 0;
    auto& scheduler = engine::Scheduler::Instance();
    engine::Ref<PoseHandler> self(this);
    scheduler.Delay(gameObject(), timeDelay, [self] {
        PoseHandler* p = self.get();
        // Tested when the delay fires, so an empty list opens nothing.
        if (!p || p->index >= static_cast<int>(p->steps.size())) return;
        if (Step* step = p->steps[p->index].get())
            step->Open([self] {
                if (PoseHandler* q = self.get()) q->NextStep();
            });
    });
    scheduler.Delay(gameObject(), show_timeDelay, [self] {
        if (PoseHandler* p = self.get()) p->ShowBefore();
    });
    scheduler.Delay(gameObject(), hide_timeDelay, [self] {
        PoseHandler* p = self.get();
        if (!p) return;
        for (const auto& ref : p->ListHide)
            if (engine::GameObject* o = ref.get()) Utils::FadeHide(*o, Step::kFadeSeconds);
    });
}

void PoseHandler::NextStep() {
    ++index;
    if (index >= static_cast<int>(steps.size())) return;
    engine::Ref<PoseHandler> self(this);
    // An empty reference ends the chain here, because no callback is left to call NextStep.
    if (Step* step = steps[index].get())
        step->Open([self] {
            if (PoseHandler* p = self.get()) p->NextStep();
        });
}

void PoseHandler::ShowBefore() {
    for (const auto& ref : listShow)
        if (engine::GameObject* o = ref.get()) Utils::FadeShow(*o, Step::kFadeSeconds);
}

void PoseHandler::HideStep() {
    for (const auto& ref : steps)
        if (Step* s = ref.get()) s->gameObject().SetActive(false);
}

}  // namespace pinwood

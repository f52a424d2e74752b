/*
 * Runs one opening of an offer from growth to answer. Show stores the answer callback and numbers
 * the opening; the delay and video callbacks carry that number and are ignored once it is stale.
 * The stored callback doubles as the open flag, so Reply has to come before Hide if the opener is
 * to hear anything.
 */
#include "ui/offer_popup.h"

#include <utility>

#include "core/screen_trace.h"
#include "core/task_util.h"
#include "core/trace.h"
#include "engine/log/debug_log.h"
#include "engine/tween/tween.h"
#include "game/level_reward.h"
#include "ui/rate_controller.h"

namespace pinwood {

void OfferPopup::Show(Answer answer, std::function<void()> closable) {
    callBack = std::move(answer);
    allowClickClose = false;
    // Openings share one object, so the number tells them apart: a callback holding 1 fails its
    // check once opening_ is 2.
    int opening = ++opening_;
    if (container) container->transform().SetLocalScale({0, 0, 0});
    ScreenTrace::SetActive(&gameObject(), true);
    engine::Ref<OfferPopup> self(this);
    auto ready = [self, opening, closable = std::move(closable)] {
        // A delay left over from an earlier opening must not make this one closable early.
        if (!self || self->opening_ != opening || !self->open()) return;
        self->allowClickClose = true;
        ScreenTrace::Ready(self->gameObject());
        if (closable) closable();
    };
    auto grown = [self, ready] {
        if (!self) return;
        // The rate controller's object stays active, so the delay outlives nothing it should not.
        engine::GameObject& host =
            RateController::instance ? RateController::instance->gameObject() : self->gameObject();
        TaskUtil::Delay(host, ready, kClosableAfterSeconds);
    };
    // With no panel there is nothing to tween, so the delay starts at once.
    if (!container) {
        grown();
        return;
    }
    engine::Tween::Scale(container->transform(), 1.0f, kGrowSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetLink(gameObject())
        .OnComplete(grown);
}

void OfferPopup::AskVideo(const std::string& kind, std::function<void()> paid) {
    engine::Ref<OfferPopup> self(this);
    int opening = opening_;
    LevelReward::Ask(kind, [self, opening, kind, paid = std::move(paid)] {
        if (!self || self->opening_ != opening || !self->open()) {
            engine::Debug::LogWarning(kind + ": reward arrived after its popup had answered; dropped");
            Trace::Emit(kind, {{"outcome", "dropped"}});
            return;
        }
        paid();
    });
}

bool OfferPopup::Reply(bool value) {
    // Moved out before the call, so a second Reply, even from inside the answer, finds it empty,
    // and an answer that reopens the popup keeps its new callback.
    Answer answer = std::exchange(callBack, nullptr);
    if (!answer) return false;
    allowClickClose = false;
    answer(value);
    return true;
}

void OfferPopup::Hide() {
    allowClickClose = false;
    if (container) container->transform().SetLocalScale({0, 0, 0});
    ScreenTrace::SetActive(&gameObject(), false);
}

void OfferPopup::OnDisable() {
    // This also makes open() false, so a delay or video still pending for this opening is ignored.
    callBack = nullptr;
    allowClickClose = false;
}

}  // namespace pinwood

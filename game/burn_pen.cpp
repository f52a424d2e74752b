#include "game/burn_pen.h"

#include "engine/time/scheduler.h"

namespace pinwood {

void BurnPen::StartBurn(std::function<void()> callback) {
    gameObject().SetActive(true);
    if (auto* effect = particle.get()) effect->Play();
    engine::Ref<BurnPen> self(this);
    // Owned by the piece: a piece destroyed meanwhile neither hides nor reports.
    engine::Scheduler::Instance().Delay(
        gameObject(), kBurnSeconds,
        [self, callback = std::move(callback)] {
            if (BurnPen* pen = self.get()) pen->gameObject().SetActive(false);
            if (callback) callback();
        },
        engine::TimeBase::Unscaled);
}

void BurnPen::OnAnimationComplete() {
    gameObject().SetActive(false);
}

}  // namespace pinwood

/*
 * Runs the revive offer against its countdown. Show receives CountDown as its closable callback,
 * each tween step goes to OnCountdown, and a full bar ends in OnClose unless a revive was asked
 * for. Update holds the countdown while a video shows, and heldForVideo_ makes it resume only a
 * pause it made itself.
 */
#include "ui/revive_popup.h"

#include "core/sound_manager.h"
#include "core/trace.h"
#include "engine/tween/sequence.h"
#include "game/level_reward.h"

namespace pinwood {

void RevivePopup::OnOpen(Answer answer) {
    SoundManager::PlayEffect("sfx_popup_revive");
    isRevive = false;
    // A countdown left from an earlier opening would otherwise go on moving this one's bar.
    if (auto* old = sequence.get()) old->Kill();
    if (imagefill) imagefill->fillAmount = 0;
    ticks_ = 0;
    Trace::Emit("revive", {{"outcome", "open"}});
    engine::Ref<RevivePopup> self(this);
    // Counting starts only once allowClickClose is true, so the OnClose at the end of the bar is
    // not refused.
    Show(std::move(answer), [self] {
        if (self) self->CountDown();
    });
}

void RevivePopup::CountDown() {
    if (auto* old = sequence.get()) old->Kill();
    ticks_ = 0;
    heldForVideo_ = false;
    engine::Ref<RevivePopup> self(this);
    auto& fill = engine::Tween::Float(0, 1, kCountdownSeconds, [self](float v) {
                     if (self) self->OnCountdown(v);
                 }).SetEase(engine::Ease::Flash);
    auto& countdown = engine::Sequence::Create().Append(fill).SetUnscaled().SetLink(gameObject());
    sequence = countdown;
}

void RevivePopup::OnCountdown(float v) {
    if (imagefill) imagefill->fillAmount = v;
    // Plays at most one sound a step. With ticks_ at 0 the first step passes, at 1 any v above 0
    // does, and at 2 the test is 0.4 - v < 0.2, so the third sound waits until v passes 0.2.
    if (static_cast<float>(ticks_) * kTickStep - v < kTickStep) {
        SoundManager::PlayEffect("sfx_TIME_COUTDOWN_LOOP");
        ++ticks_;
    }
    if (v == 1 && !isRevive) OnClose();
}

void RevivePopup::OnRevive() {
    isRevive = true;
    engine::Ref<RevivePopup> self(this);
    AskVideo("revive", [self] {
        // No null test is needed: AskVideo runs this only after checking that the popup lives and
        // is still open.
        RevivePopup* p = self.get();
        SoundManager::PlayEffect("sfx_button_revive");
        Trace::Emit("revive", {{"outcome", "revived"}});
        // The answer goes out before Hide, because OnDisable empties callBack and a later Reply
        // would have nothing to call.
        p->Reply(true);
        p->PauseCountdown();
        p->Hide();
    });
}

void RevivePopup::OnClose() {
    if (!allowClickClose) return;
    PauseCountdown();
    Trace::Emit("revive", {{"outcome", "gave-up"}});
    Reply(false);
    Hide();
}

void RevivePopup::PauseCountdown() {
    if (auto* countdown = sequence.get()) countdown->Pause();
    heldForVideo_ = false;
}

void RevivePopup::Update() {
    engine::Tween* countdown = sequence.get();
    if (!countdown || !open()) return;
    bool video = LevelReward::VideoShowing();
    if (video && countdown->IsPlaying()) {
        countdown->Pause();
        heldForVideo_ = true;
    } else if (!video && heldForVideo_) {
        countdown->Play();
        heldForVideo_ = false;
    }
}

void RevivePopup::OnDisable() {
    // Left running, the countdown would give up whatever level is on the board when it ends.
    if (auto* countdown = sequence.get()) countdown->Kill();
    heldForVideo_ = false;
    OfferPopup::OnDisable();
}

}  // namespace pinwood

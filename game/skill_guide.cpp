/*
 * Runs one armed skill from Open to Close on the current level: the figure idles, a Broken call
 * flies it to a point and plays the strike, the strike's event runs the stored callback, and the
 * strike's completion closes the guide. Open connects both listeners and sets the level's
 * isUserSkill flag, and Close undoes both. Update closes the guide once the current level is no
 * longer the one it was opened on.
 */
#include "game/skill_guide.h"

#include "core/screen_trace.h"
#include "core/sound_manager.h"
#include "core/trace.h"
#include "game/game_controller.h"
#include "game/game_events.h"
#include "game/level.h"

namespace pinwood {

void SkillGuide::Open() {
    GameController* game = GameController::Instance();
    Level* level = game ? game->currentLevel.get() : nullptr;
    engine::SkeletonAnimation* figure = skeleton.get();
    if (!level || !figure) return;
    GameEvents::Instance().hud.Dispatch(false);
    ScreenTrace::SetActive(&gameObject(), true);
    ScreenTrace::SetActive(banner.get(), true);
    level_ = level;
    level->isUserSkill = true;
    figure->state().SetAnimation(0, "click-idle", true);
    engine::Ref<SkillGuide> self(this);
    completeListener_ = figure->state().complete.Connect([self](const engine::TrackEntry& entry) {
        if (SkillGuide* g = self.get()) g->OnComplete(entry);
    });
    // The strike's one event is the blow; any event runs the stored callback.
    eventListener_ = figure->state().event.Connect([self](const engine::TrackEntry&, const engine::Event&) {
        SkillGuide* g = self.get();
        if (g && g->callback_) g->callback_();
    });
    if (startPos) figure->transform().SetPosition(startPos->transform().position());
    figure->ApplyNow();
    Trace::Emit("skill", {{"step", "armed"}});
}

void SkillGuide::Broken(engine::Vec2 pos, std::function<void()> callback) {
    engine::SkeletonAnimation* figure = skeleton.get();
    if (!figure) return;
    callback_ = std::move(callback);
    SoundManager::PlayEffect("sfx_button_hamer_hit");
    // The earlier flight must end first, or two tweens would move the figure at once and each
    // would start its own strike.
    if (auto* flying = flight_.get()) flying->Kill();
    engine::Ref<engine::SkeletonAnimation> target(figure);
    flight_ = engine::Tween::Move(figure->transform(), engine::Vec3(pos, 0), kFlySeconds)
                  .SetLink(figure->gameObject())
                  .OnComplete([target] {
                      if (auto* f = target.get()) f->state().SetAnimation(0, "broken", false);
                  });
    Trace::Emit("skill", {{"step", "strike"}, {"x", pos.x}, {"y", pos.y}});
}

// Completions of the looping "click-idle" are passed over, or the guide would close while still
// waiting for a tap.
void SkillGuide::OnComplete(const engine::TrackEntry& entry) {
    if (entry.animation && entry.animation->name == "broken") Close();
}

void SkillGuide::Close() {
    GameController* game = GameController::Instance();
    // A strike that won the board ends in the win sequence, which hides the HUD itself.
    if (game && game->currentState == GameController::State::Playing)
        GameEvents::Instance().hud.Dispatch(true);
    // The level may already be gone when Update calls this, hence the null test before its flag is
    // cleared.
    if (Level* level = level_.get()) level->isUserSkill = false;
    level_.Reset();
    completeListener_.Disconnect();
    eventListener_.Disconnect();
    if (auto* flying = flight_.get()) flying->Kill();
    flight_.Reset();
    ScreenTrace::SetActive(banner.get(), false);
    ScreenTrace::SetActive(&gameObject(), false);
    Trace::Emit("skill", {{"step", "closed"}});
}

bool SkillGuide::isOpen() const {
    return level_ && gameObject().activeSelf();
}

void SkillGuide::Update() {
    GameController* game = GameController::Instance();
    bool sameLevel = level_ && game && game->currentLevel.get() == level_.get();
    if (gameObject().activeSelf() && !sameLevel) Close();
}

}  // namespace pinwood

/*
 * Plays a lock's refusal and breaking effects and keeps the running fade so it can be cancelled.
 * Broken starts an alpha fade that ends by deactivating the object; Restore stops it and sets the
 * final state.
 */
#include "game/lock.h"

#include "core/sound_manager.h"
#include "core/wiggle.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace pinwood {

void Lock::Refuse() {
    SoundManager::PlayEffect("sfx_wrong_hole");
    Wiggle::Play(gameObject());
}

void Lock::Broken() {
    if (auto* p = particle.get()) p->Play();
    SoundManager::PlayEffect("sfx_unlock", 1.0f);
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    // With no sprite there is nothing to fade, so the lock is hidden at once.
    if (!sprite) {
        gameObject().SetActive(false);
        return;
    }
    if (auto* old = fade_.get()) old->Kill();
    // The tween's callbacks run later, so they hold references and check them in case the object
    // is gone.
    engine::Ref<engine::SpriteRenderer> target(sprite);
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Color kept = sprite->color;
    fade_ = engine::Tween::Float(kept.a, 0, kFadeSeconds,
                                 [target, kept](float a) {
                                     if (auto* s = target.get()) s->color = kept.WithAlpha(a);
                                 })
                .SetLink(gameObject())
                .OnComplete([self] {
                    if (auto* o = self.get()) o->SetActive(false);
                });
}

// The fade is killed first, or its later frames would overwrite the alpha set here. Alpha returns
// to 1 even when hiding, so the next showing is opaque.
void Lock::Restore(bool shown) {
    if (auto* f = fade_.get()) f->Kill();
    fade_ = nullptr;
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->color.a = 1;
    gameObject().SetActive(shown);
}

bool Lock::fading() const {
    const engine::Tween* f = fade_.get();
    return f && f->IsActive();
}

}  // namespace pinwood

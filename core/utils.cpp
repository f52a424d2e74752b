/*
 * A walk over the object tree gathers the pieces that would show, then each piece gets a tween of
 * its own. Sprites and lines share one routine that rewrites their colour, while skeletons have
 * another that sets an overall alpha. Tweens look their piece up through a Ref at each step,
 * because it may be destroyed mid-fade. Hiding gives each piece the same completion handler, which
 * switches the whole object off.
 */
#include "core/utils.h"

#include <vector>

#include "engine/render/line_renderer.h"
#include "engine/tween/tween.h"

namespace pinwood {
namespace {

using engine::GameObject;
using engine::LineRenderer;
using engine::Ref;
using engine::SkeletonAnimation;
using engine::SpriteRenderer;
using engine::Transform;

// The pieces that show once `root` is active: its own and those of descendants whose own flag is on. The
// root's flag is not asked, so a hidden object about to be shown counts in full.
template <class T>
void CollectShown(GameObject& object, bool root, std::vector<T*>& found) {
    if (!root && !object.activeSelf()) return;
    for (T* c : object.GetComponents<T>())
        found.push_back(c);
    // Children are asked for their own flag, so an inactive child leaves out everything below it
    // too.
    for (Transform* child : object.transform().children())
        CollectShown(child->gameObject(), false, found);
}

template <class T>
std::vector<T*> Shown(GameObject& object) {
    std::vector<T*> found;
    CollectShown(object, true, found);
    return found;
}

// Sprites and lines alike: tinted by a colour whose alpha fades.
template <class R>
void SetAlpha(R& renderer, float alpha) {
    renderer.color = renderer.color.WithAlpha(alpha);
}

template <class R>
void FadeTint(R* renderer, float duration, bool fadeIn, std::function<void()> done) {
    if (!renderer) {
        if (done) done();
        return;
    }
    // The colour is captured once and written back with a new alpha at each step, so a tint
    // changed during the fade is overwritten. A sprite at alpha 0.6 fades out from 0.6 to 0 but
    // fades in from 0 to 1.
    engine::Color kept = renderer->color;
    float from = kept.a;
    if (fadeIn) {
        // Made transparent before it is activated, or it could show at its old alpha until the
        // tween's first step.
        SetAlpha(*renderer, 0);
        renderer->gameObject().SetActive(true);
        from = 0;
    }
    Ref<R> target(renderer);
    engine::Tween::Float(from, fadeIn ? 1.0f : 0.0f, duration,
                         [target, kept](float alpha) {
                             if (R* r = target.get()) r->color = kept.WithAlpha(alpha);
                         })
        .SetLink(renderer->gameObject())
        .OnComplete(std::move(done));
}

}  // namespace

void Utils::FadeSpriteRenderer(SpriteRenderer* renderer, float duration, bool fadeIn,
                               std::function<void()> done) {
    FadeTint(renderer, duration, fadeIn, std::move(done));
}

void Utils::FadeSkeleton(SkeletonAnimation* skeleton, float duration, bool fadeIn,
                         std::function<void()> done) {
    if (!skeleton) {
        if (done) done();
        return;
    }
    Ref<SkeletonAnimation> target(skeleton);
    engine::Tween::Float(fadeIn ? 0.0f : 1.0f, fadeIn ? 1.0f : 0.0f, duration,
                         [target](float alpha) {
                             if (SkeletonAnimation* s = target.get()) s->SetAlpha(alpha);
                         })
        .SetLink(skeleton->gameObject())
        .OnComplete(std::move(done));
}

void Utils::FadeShow(GameObject& object, float time) {
    std::vector<SpriteRenderer*> sprites = Shown<SpriteRenderer>(object);
    std::vector<LineRenderer*> lines = Shown<LineRenderer>(object);
    for (SpriteRenderer* sprite : sprites)
        SetAlpha(*sprite, 0);
    for (LineRenderer* line : lines)
        SetAlpha(*line, 0);
    object.SetActive(true);
    for (SpriteRenderer* sprite : sprites)
        FadeSpriteRenderer(sprite, time, true);
    for (LineRenderer* line : lines)
        FadeTint(line, time, true, {});
    for (SkeletonAnimation* skeleton : Shown<SkeletonAnimation>(object)) {
        // FadeSkeleton leaves the starting alpha to its tween, so it is set here to keep the
        // skeleton from showing before the first step.
        skeleton->SetAlpha(0);
        FadeSkeleton(skeleton, time, true);
    }
}

void Utils::FadeHide(GameObject& object, float time) {
    Ref<GameObject> target(object);
    // The first tween to finish hides the object; the others then find it inactive and do nothing.
    auto hide = [target] {
        if (GameObject* o = target.get(); o && o->activeSelf()) o->SetActive(false);
    };
    for (SpriteRenderer* sprite : Shown<SpriteRenderer>(object))
        FadeSpriteRenderer(sprite, time, false, hide);
    for (LineRenderer* line : Shown<LineRenderer>(object))
        FadeTint(line, time, false, hide);
    for (SkeletonAnimation* skeleton : Shown<SkeletonAnimation>(object))
        FadeSkeleton(skeleton, time, false, hide);
}

}  // namespace pinwood

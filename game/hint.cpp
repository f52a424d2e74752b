/*
 * Plays a pointing hand along a drawn line in two stages. Show puts the hand at the first point
 * and starts the "be" animation; when that completes, OnComplete switches to "idle" and calls Run,
 * whose tween feeds CatmullRom and hides the hand at the end. The line itself is left visible
 * until Hide.
 */
#include "game/hint.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/tween.h"

namespace pinwood {

void Hint::Show() {
    engine::LineRenderer* path = line.get();
    if (!path || path->positionCount() == 0) return;
    path->gameObject().SetActive(true);
    startPos_ = path->GetPosition(0).xy();
    endPos_ = path->GetPosition(path->positionCount() - 1).xy();
    if (hand) {
        hand->SetActive(true);
        hand->transform().SetPosition(engine::Vec3(startPos_, 0));
    }
    engine::SkeletonAnimation* s = skeleton.get();
    if (!s) return;
    s->state().SetAnimation(0, "be", false);
    engine::Ref<Hint> self(this);
    completeListener_ = s->state().complete.Connect([self](const engine::TrackEntry& entry) {
        if (Hint* h = self.get()) h->OnComplete(entry);
    });
}

void Hint::OnComplete(const engine::TrackEntry& entry) {
    // The listener hears other tracks complete too, "idle" included, so without the name test the
    // end of "idle" would start the run again.
    if (!entry.animation || entry.animation->name != "be") return;
    if (engine::SkeletonAnimation* s = skeleton.get()) s->state().SetAnimation(0, "idle", false);
    Run();
}

void Hint::Run() {
    engine::LineRenderer* path = line.get();
    engine::GameObject* h = hand.get();
    if (!path || !h) return;
    // The points are copied, so a run keeps its course if the line changes meanwhile, for instance
    // through UserTelePort.
    std::vector<engine::Vec3> points;
    for (int i = 0; i < path->positionCount(); ++i)
        points.push_back(path->GetPosition(i));
    engine::Ref<engine::Transform> moved(h->transform());
    engine::Ref<engine::GameObject> shown(h);
    // A line of 20 points takes 20 * 0.05 = 1 second.
    float seconds = static_cast<float>(points.size()) * kSecondsPerPoint;
    engine::Tween::Float(0, 1, seconds,
                         [moved, points](float t) {
                             if (auto* m = moved.get()) m->SetPosition(CatmullRom(points, t));
                         })
        .SetEase(engine::Ease::Linear)
        .SetUnscaled()
        .SetLink(*h)
        .OnComplete([shown] {
            if (auto* o = shown.get()) o->SetActive(false);
        });
}

engine::Vec3 Hint::CatmullRom(const std::vector<engine::Vec3>& points, float t) {
    if (points.empty()) return {};
    int last = static_cast<int>(points.size()) - 1;
    if (last == 0) return points[0];
    float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(last);
    // With 5 points, t = 0.6 gives along = 2.4, so stretch i = 2 at u = 0.4. At t = 1 the cap
    // keeps i at 3 and u becomes 1, which lands on the last point.
    int i = std::min(static_cast<int>(along), last - 1);
    float u = along - static_cast<float>(i);
    auto at = [&](int k) { return points[std::clamp(k, 0, last)]; };
    engine::Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

void Hint::ShowHand(engine::Vec2 position) {
    if (hand) {
        hand->SetActive(true);
        hand->transform().SetPosition(engine::Vec3(position, 0));
    }
    if (engine::SkeletonAnimation* s = skeleton.get()) s->state().SetAnimation(0, "be", true);
}

void Hint::HideHand() {
    if (hand) hand->SetActive(false);
}

void Hint::Hide() {
    if (engine::LineRenderer* path = line.get()) path->gameObject().SetActive(false);
    HideHand();
}

void Hint::UserTelePort() {
    line = lineTele;
}

}  // namespace pinwood

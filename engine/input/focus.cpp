/*
 * Keeps one shared ring state and works out from it which target is ringed. Targets are never
 * stored: each question gathers them from the sources again, and the state remembers just the last
 * identity and centre. Move, Cycle and Press all begin with ShowRing, so a key that finds the ring
 * hidden shows it and does nothing else. After that they go through current, which settles where
 * the ring is before they act.
 */
#include "engine/input/focus.h"

#include <algorithm>
#include <cmath>

namespace engine {

Focus::State& Focus::state() {
    static State s;
    return s;
}

int Focus::AddSource(Source source) {
    int handle = state().nextHandle++;
    state().sources.emplace_back(handle, std::move(source));
    return handle;
}

void Focus::RemoveSource(int handle) {
    auto& sources = state().sources;
    std::erase_if(sources, [handle](const auto& s) { return s.first == handle; });
}

void Focus::Reset() {
    // Handle numbers start again at 1, so a handle from before must not be used to remove a source
    // afterwards.
    state() = {};
}

std::vector<FocusTarget> Focus::Targets() {
    std::vector<FocusTarget> targets;
    // A source must not add or remove sources while it is being asked, as that would change the
    // list under this loop.
    for (const auto& [handle, source] : state().sources)
        source(targets);
    // Reading order; a few pixels of height are one line, so a row of buttons drawn a little apart reads
    // left to right.
    std::stable_sort(targets.begin(), targets.end(), [](const FocusTarget& a, const FocusTarget& b) {
        Vec2 ca = a.screen.center(), cb = b.screen.center();
        if (std::abs(ca.y - cb.y) > 8) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return targets;
}

void Focus::Ring(const FocusTarget& target) {
    state().id = target.id;
    state().at = target.screen.center();
}

std::optional<FocusTarget> Focus::current() {
    State& s = state();
    if (!s.shown) return std::nullopt;
    auto targets = Targets();
    // The remembered identity and centre stay as they were, so the ring can come back when targets
    // do.
    if (targets.empty()) return std::nullopt;
    auto same = std::find_if(targets.begin(), targets.end(), [&](const auto& t) { return t.id == s.id; });
    if (same == targets.end()) {
        same = std::min_element(targets.begin(), targets.end(), [&](const auto& a, const auto& b) {
            return Vec2::Distance(a.screen.center(), s.at) < Vec2::Distance(b.screen.center(), s.at);
        });
    }
    // Done on every look, so the remembered centre follows a target that moves, and a replacement
    // becomes the ringed one from here on.
    Ring(*same);
    return *same;
}

bool Focus::ShowRing() {
    bool was = state().shown;
    state().shown = true;
    if (!was) {
        // A ring not seen for a while starts where it was, if that target is still there, else at the first.
        auto targets = Targets();
        bool still =
            std::any_of(targets.begin(), targets.end(), [](const auto& t) { return t.id == state().id; });
        if (!still && !targets.empty()) Ring(targets.front());
    }
    return was;
}

void Focus::Move(float dx, float dy) {
    if (!ShowRing()) return;
    auto from = current();
    if (!from) return;
    // The floor avoids dividing by zero; a zero direction then has nothing ahead of it and the
    // ring stays.
    Vec2 dir = Vec2{dx, dy} / std::max(Vec2{dx, dy}.Length(), 1e-6f);
    Vec2 origin = from->screen.center();
    const FocusTarget* best = nullptr;
    float bestScore = 0;
    auto targets = Targets();
    for (const FocusTarget& t : targets) {
        if (t.id == from->id) continue;
        Vec2 d = t.screen.center() - origin;
        float along = Vec2::Dot(d, dir);
        // Drops what lies behind, level with or within a pixel of the ringed centre.
        if (along <= 1) continue;
        // Straight ahead wins over nearer but off to the side.
        float aside = std::abs(Vec2::Cross(d, dir));
        // Sideways distance counts double: a target 100 straight ahead scores 100 and beats one 60
        // ahead and 30 aside, which scores 120.
        float score = along + 2 * aside;
        if (!best || score < bestScore) {
            best = &t;
            bestScore = score;
        }
    }
    if (best) Ring(*best);
}

void Focus::Cycle(int step) {
    if (!ShowRing()) return;
    auto from = current();
    auto targets = Targets();
    if (!from || targets.empty()) return;
    auto it = std::find_if(targets.begin(), targets.end(), [&](const auto& t) { return t.id == from->id; });
    int n = static_cast<int>(targets.size());
    int index = static_cast<int>(it - targets.begin());
    // The remainder of a negative number is negative, hence the added n: from index 0 of 4, a step
    // of -1 gives -1, then 3.
    Ring(targets[((index + step) % n + n) % n]);
}

std::optional<Vec2> Focus::Press() {
    if (!ShowRing()) return std::nullopt;
    auto target = current();
    if (!target) return std::nullopt;
    return target->screen.center();
}

}  // namespace engine

#pragma once
// Which levels the board figures are taken on: the heaviest of the authored levels by measured cost, one
// for each kind of frame (mid-game with planks falling, at rest, drawn into a watched device), and the
// heaviest drawn of those whose board comes to rest (every body asleep 2 s after the start: an idle
// board). The levels change as they are authored, so the choice is measured, never a fixed number or a
// count of pieces. The drawn choices leave out levels that open on the gift offer (the window would show
// the offer, not the board).
//
// One choice is shared by every benchmark of a run: scripts/benchmarks measures it once
// (`bench_board --heaviest`) and hands it on in PW_HEAVIEST_LEVELS ("released,at-rest,drawn,idle"); a
// benchmark run by hand without it measures the choice itself.

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/headless_game.h"
#include "core/section_settings.h"
#include "engine/app/application.h"
#include "game/level.h"
#include "game/level_loader.h"

namespace bench {

struct HeaviestLevels {
    int released = 1, atRest = 1, drawn = 1, idle = 1;
};

/// The frame kinds the choice measures, shared with the board benchmark's frames.
enum class FrameKind { Released, AtRest, Drawn };

/// Puts the loaded game into `kind`'s state: planks let go, or settled; watched only when drawn.
inline void Prepare(HeadlessGame& game, int level, FrameKind kind) {
    game.Watch(false);
    game.Load(level);
    if (kind == FrameKind::AtRest)
        game.runtime.Advance(2);
    else
        game.Release();
    game.Watch(kind == FrameKind::Drawn);
}

namespace detail {

inline bool AnyBodyAwake() {
    for (const b2Body* body = engine::PhysicsWorld::Instance().world().GetBodyList(); body;
         body = body->GetNext())
        if (body->IsEnabled() && body->IsAwake() && body->GetType() != b2_staticBody) return true;
    return false;
}

inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The least CPU time of a few short batches of frames: the least is what a busy neighbour disturbs least.
inline double FrameCost(HeadlessGame& game, int level, FrameKind kind) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        Prepare(game, level, kind);
        double start = ThreadSeconds();
        game.Frames(50);
        best = std::min(best, ThreadSeconds() - start);
    }
    return best;
}

inline HeaviestLevels Measure() {
    HeaviestLevels chosen;
    double most[4] = {0, 0, 0, 0};
    {
        HeadlessGame game(true);
        for (int n = 1; n <= pinwood::SectionSettings::TotalLevel; ++n) {
            if (!pinwood::LevelLoader::Read(n)) continue;
            // A level that opens on the gift offer shows the offer over its board in a window; the drawn
            // rows are about the board, so such a level is not chosen for them.
            const bool drawnBoard = !pinwood::Level::IsGiftStart(false, false, 0, n);
            int* level[3] = {&chosen.released, &chosen.atRest, &chosen.drawn};
            double cost[3];
            for (int k = 0; k < 3; ++k)
                if (cost[k] = FrameCost(game, n, static_cast<FrameKind>(k));
                    cost[k] > most[k] && (drawnBoard || k != static_cast<int>(FrameKind::Drawn)))
                    most[k] = cost[k], *level[k] = n;
            Prepare(game, n, FrameKind::AtRest);
            if (drawnBoard && !AnyBodyAwake() && cost[2] > most[3]) most[3] = cost[2], chosen.idle = n;
        }
    }
    engine::Application::SetHeadless(false);  // the driver marked the process headless
    return chosen;
}

}  // namespace detail

inline HeaviestLevels ChooseHeaviestLevels() {
    static const HeaviestLevels chosen = [] {
        HeaviestLevels given;
        if (const char* text = std::getenv("PW_HEAVIEST_LEVELS");
            text &&
            std::sscanf(text, "%d,%d,%d,%d", &given.released, &given.atRest, &given.drawn, &given.idle) == 4)
            return given;
        return detail::Measure();
    }();
    return chosen;
}

inline std::string LevelName(int n) {
    return "Level_" + std::to_string(n);
}

}  // namespace bench

// Long random play of every level in one process (scripts/soak): no crash, no sanitizer report, the board's
// invariants after every frame, and no heap growth over a level's play after its load.
// Usage: soak [--levels A-B] [--seconds S] [--seed N] [--content DIR] [--growth-mb M] [--warm-up LEVELS]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log/debug_log.h"
#include "engine/resources/resources.h"
#include "engine/store/prefs.h"
#include "soak.h"

namespace {

struct Options {
    int first = 1, last = 80;
    double seconds = 1800;  // game time per level
    uint32_t seed = 1;
    double growthMb = 2;
    int warmUp = 3;  // levels at the start of a run whose growth is not judged
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view arg = argv[i];
        std::string value = argv[i + 1];
        if (arg == "--levels") {
            if (std::sscanf(value.c_str(), "%d-%d", &o.first, &o.last) != 2)
                o.last = o.first = std::atoi(value.c_str());
        } else if (arg == "--seconds") {
            o.seconds = std::atof(value.c_str());
        } else if (arg == "--seed") {
            o.seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (arg == "--content") {
            engine::Resources::SetRoot(value);
        } else if (arg == "--warm-up") {
            o.warmUp = std::atoi(value.c_str());
        } else if (arg == "--growth-mb") {
            o.growthMb = std::atof(value.c_str());
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && o.first >= 1 && o.first <= o.last && o.seconds > 0 && o.seconds <= 86400;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: soak [--levels A-B] [--seconds S] [--seed N] [--content DIR] [--growth-mb M] "
                     "[--warm-up LEVELS]\n");
        return 2;
    }
    engine::Debug::SetStderrEnabled(false);  // random play refuses many taps; only the soak's verdict prints
    engine::Prefs::OpenInMemory();
    pinwood::Soak soak(o.seed);
    int frames = static_cast<int>(o.seconds * 60);
    int failures = 0;
    double worst = 0;
    for (int n = o.first; n <= o.last; ++n) {
        pinwood::Soak::Result r = soak.Play(n, frames);
        double growth = (static_cast<double>(r.heapAtEnd) - static_cast<double>(r.heapAfterLoad)) / 1048576.0;
        // The run's first levels warm what every later one shares (the pictures of screens and popups the
        // random taps reach, clips, the font's glyphs): growth counts from the level after.
        bool warmUp = n - o.first < o.warmUp;
        if (!warmUp) worst = std::max(worst, growth);
        bool grew = !warmUp && growth > o.growthMb;
        std::printf(
            "level %d: %d frames, %d taps, %d wins, %d returns, %d video changes, heap %.2f MB after the "
            "load, %.2f MB at "
            "the end (%+.2f)%s%s%s\n",
            n, r.frames, r.taps, r.wins, r.returns, r.videoChanges, r.heapAfterLoad / 1048576.0,
            r.heapAtEnd / 1048576.0, growth,
            warmUp ? ", warm-up"
            : grew ? ", GREW"
                   : "",
            r.broken.empty() ? "" : ", BROKEN ", r.broken.c_str());
        std::fflush(stdout);
        if (!r.broken.empty() || grew) ++failures;
    }
    std::printf("%d of %d levels failed; largest heap growth within a level %.2f MB (allowed %.2f)\n",
                failures, o.last - o.first + 1, worst, o.growthMb);
    return failures ? 1 : 0;
}

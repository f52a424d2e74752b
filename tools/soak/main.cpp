// Long random play of every level in one process (scripts/soak): no crash, no sanitizer report, the board's
// invariants after every frame, and no heap growth after the first level load.
// Usage: soak [--levels A-B] [--seconds S] [--seed N] [--content DIR] [--growth-mb M]

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/app/debug_log.h"
#include "engine/resources/resources.h"
#include "engine/store/prefs.h"
#include "soak.h"

namespace {

struct Options {
    int first = 1, last = 80;
    double seconds = 1800;  // game time per level
    uint32_t seed = 1;
    double growthMb = 8;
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
                     "usage: soak [--levels A-B] [--seconds S] [--seed N] [--content DIR] [--growth-mb M]\n");
        return 2;
    }
    engine::Debug::SetStderrEnabled(false);  // random play refuses many taps; only the soak's verdict prints
    engine::Prefs::OpenInMemory();
    pinwood::Soak soak(o.seed);
    int frames = static_cast<int>(o.seconds * 60);
    size_t baseline = 0, peak = 0;
    int failures = 0;
    for (int n = o.first; n <= o.last; ++n) {
        pinwood::Soak::Result r = soak.Play(n, frames);
        size_t heap = pinwood::Soak::HeapBytes();
        if (n == o.first) baseline = heap;
        peak = std::max(peak, heap);
        std::printf("level %d: %d frames, %d taps, %d wins, %d returns, heap %.1f MB%s%s\n", n, r.frames,
                    r.taps, r.wins, r.returns, heap / 1048576.0, r.broken.empty() ? "" : ", BROKEN ",
                    r.broken.c_str());
        std::fflush(stdout);
        if (!r.broken.empty()) ++failures;
    }
    double growth = (static_cast<double>(peak) - static_cast<double>(baseline)) / 1048576.0;
    std::printf(
        "heap after the first level %.1f MB, highest after a later one %.1f MB (growth %.1f MB, allowed "
        "%.1f)\n",
        baseline / 1048576.0, peak / 1048576.0, growth, o.growthMb);
    if (growth > o.growthMb) ++failures;
    return failures ? 1 : 0;
}

/*
 * Advances the shared clock by one frame, clamping the real delta before it feeds either total. At
 * scale 0.5, a 0.5 s hitch adds 0.1 s unscaled and 0.05 s scaled.
 */
#include "engine/time/time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float unscaledDelta) {
    State& s = state();
    s.unscaledDeltaTime = std::clamp(unscaledDelta, 0.0f, maximumDeltaTime);
    s.deltaTime = s.unscaledDeltaTime * s.timeScale;
    s.unscaledTime += s.unscaledDeltaTime;
    s.time += s.deltaTime;
    ++s.frameCount;
}

}  // namespace engine

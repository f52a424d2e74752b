/*
 * Carries the window's size, place and fullscreen state through the Prefs store and fits them to
 * the displays that exist. Stored lays the saved values over a fallback, ClampedTo turns the
 * result into one that fits a display, and Store writes the fields back under the same keys.
 * ClampedTo works on a copy and leaves the store alone.
 */
#include "engine/app/window_placement.h"

#include <algorithm>

#include "engine/log/debug_log.h"
#include "engine/store/prefs.h"

namespace engine {
namespace {

constexpr int kLeast = 200;  // no window is stored or restored smaller than this, in points

}  // namespace

WindowPlacement WindowPlacement::Stored(const WindowPlacement& fallback) {
    WindowPlacement p = fallback;
    if (!Prefs::HasKey("WindowWidth")) return p;
    int width = Prefs::GetInt("WindowWidth"), height = Prefs::GetInt("WindowHeight");
    // One bad side rejects the whole record, place and fullscreen included: 199x960 falls back,
    // 200x960 passes.
    if (width < kLeast || height < kLeast || width > 100000 || height > 100000) {
        Debug::LogWarning("store: WindowWidth/WindowHeight " + std::to_string(width) + "x" +
                          std::to_string(height) +
                          " is no window size; the window opens at its default size");
        return p;
    }
    p.width = width;
    p.height = height;
    p.placed = Prefs::HasKey("WindowX") && Prefs::HasKey("WindowY");
    p.x = Prefs::GetInt("WindowX");
    p.y = Prefs::GetInt("WindowY");
    p.fullscreen = Prefs::GetInt("WindowFullscreen") != 0;
    return p;
}

void WindowPlacement::Store() const {
    Prefs::SetInt("WindowWidth", width);
    Prefs::SetInt("WindowHeight", height);
    if (placed) {
        Prefs::SetInt("WindowX", x);
        Prefs::SetInt("WindowY", y);
    }
    Prefs::SetInt("WindowFullscreen", fullscreen ? 1 : 0);
}

WindowPlacement WindowPlacement::ClampedTo(const std::vector<Rect>& displays) const {
    if (displays.empty()) return *this;
    WindowPlacement p = *this;
    Vec2 centre{x + width / 2.0f, y + height / 2.0f};
    auto home =
        std::find_if(displays.begin(), displays.end(), [&](const Rect& d) { return d.Contains(centre); });
    // An unplaced window's x and y mean nothing, so it takes the first display even if they happen
    // to fall inside another.
    bool onOne = placed && home != displays.end();
    const Rect& d = onOne ? *home : displays.front();
    // The inner min keeps clamp's lower bound from passing its upper one: on a display 150 wide
    // both become 150.
    p.width = std::clamp(width, std::min(kLeast, static_cast<int>(d.width)), static_cast<int>(d.width));
    p.height = std::clamp(height, std::min(kLeast, static_cast<int>(d.height)), static_cast<int>(d.height));
    if (onOne) {
        // Uses the width already fitted, so the range is never inverted. On a 1920-wide display at
        // 0, a 540-wide window at x 1600 moves to 1380.
        p.x = std::clamp(x, static_cast<int>(d.x), static_cast<int>(d.x + d.width) - p.width);
        p.y = std::clamp(y, static_cast<int>(d.y), static_cast<int>(d.y + d.height) - p.height);
    } else {
        p.x = static_cast<int>(d.x + (d.width - p.width) / 2);
        p.y = static_cast<int>(d.y + (d.height - p.height) / 2);
        p.placed = placed;  // a stored place off every display: centred on the first one
    }
    return p;
}

}  // namespace engine

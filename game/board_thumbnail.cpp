/*
 * Paints a level into a pixel buffer on the CPU and hands it over as a texture. It first measures
 * the board to fix one scale and centre, then paints planks from the lowest layer up, then slots
 * and seated screws over them. Later pixels simply overwrite earlier ones, so the painting order
 * decides what is in front.
 */
#include "game/board_thumbnail.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pinwood {
namespace {

struct Canvas {
    int side;
    std::vector<uint8_t> rgba;
    void Put(int x, int y, engine::Color c) {
        // Drops pixels outside the picture, so the slot loops need not clip their own ranges.
        if (x < 0 || y < 0 || x >= side || y >= side) return;
        uint8_t* p = &rgba[(static_cast<size_t>(y) * side + x) * 4];
        auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
        p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = 255;
    }
};

// Whether p lies inside the convex polygon (either winding).
bool Inside(const std::vector<engine::Vec2>& polygon, engine::Vec2 p) {
    int sign = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        engine::Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        float cross = engine::Vec2::Cross(b - a, p - a);
        int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        // A point exactly on an edge's line takes no side, so the border counts as inside.
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<engine::Texture> BoardThumbnail::Draw(const LevelData& data, int side) {
    // The board's extent: every slot and every plank corner.
    engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    auto grow = [&](engine::Vec2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    };
    for (const SlotData& s : data.slots)
        grow(s.position);
    for (const PlankData& p : data.planks)
        for (engine::Vec2 c : p.outline)
            grow(c);
    // Still reversed means nothing was measured: no slots and no plank corners.
    if (lo.x > hi.x) return nullptr;
    // The 0.5 floor keeps a board of a single slot from dividing by zero below. At side 100, an
    // extent of 4.3 gives 86 / 4.3 = 20 pixels per unit, leaving 7 pixels free at both ends of the
    // longer direction.
    float extent = std::max({hi.x - lo.x, hi.y - lo.y, 0.5f});
    float scale = side * 0.86f / extent;  // pixels per board unit
    engine::Vec2 centre = (lo + hi) * 0.5f;
    auto world = [&](int x, int y) {  // pixel centre to board point; pixel rows run down
        return engine::Vec2{centre.x + (x + 0.5f - side / 2.0f) / scale,
                            centre.y - (y + 0.5f - side / 2.0f) / scale};
    };

    Canvas canvas{side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 0)};
    std::vector<const PlankData*> planks;
    for (const PlankData& p : data.planks)
        planks.push_back(&p);
    // Stable, so planks on the same layer keep their list order and the later one is painted in
    // front.
    std::stable_sort(planks.begin(), planks.end(), [](auto* a, auto* b) { return a->layer < b->layer; });
    for (const PlankData* p : planks) {
        engine::Color edge{p->color.r * 0.6f, p->color.g * 0.6f, p->color.b * 0.6f, 1};
        // A plank a pixel smaller inside its edge: planks on planks stay apart.
        std::vector<engine::Vec2> inner;
        engine::Vec2 mid{};
        for (engine::Vec2 c : p->outline)
            mid = mid + c * (1.0f / p->outline.size());
        for (engine::Vec2 c : p->outline) {
            engine::Vec2 d = mid - c;
            float length = std::sqrt(d.x * d.x + d.y * d.y);
            // Dividing by the scale turns 1.2 pixels into board units, so the rim looks equally
            // thick at any board size. A corner lying on the middle has no direction to move in
            // and stays.
            inner.push_back(length > 0 ? c + d * (1.2f / scale / length) : c);
        }
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                engine::Vec2 at = world(x, y);
                if (Inside(p->outline, at)) canvas.Put(x, y, Inside(inner, at) ? p->color : edge);
            }
    }
    // Slots as dark holes, with a light screw in each slot a screw starts in.
    float slotRadius = std::max(1.5f, 0.16f * scale), screwRadius = std::max(1.0f, 0.12f * scale);
    std::vector<bool> seated(data.slots.size(), false);
    for (const ScrewData& s : data.screws)
        if (s.slot >= 0 && static_cast<size_t>(s.slot) < seated.size()) seated[s.slot] = true;
    for (size_t i = 0; i < data.slots.size(); ++i) {
        engine::Vec2 at = data.slots[i].position;
        // The inverse of `world`: the board's centre lands on side / 2, and y is flipped.
        float px = side / 2.0f + (at.x - centre.x) * scale, py = side / 2.0f - (at.y - centre.y) * scale;
        for (int y = static_cast<int>(py - slotRadius); y <= static_cast<int>(py + slotRadius) + 1; ++y)
            for (int x = static_cast<int>(px - slotRadius); x <= static_cast<int>(px + slotRadius) + 1; ++x) {
                float dx = x + 0.5f - px, dy = y + 0.5f - py, r = std::sqrt(dx * dx + dy * dy);
                // Tested before the slot, whose wider radius leaves a ring around the screw.
                if (seated[i] && r <= screwRadius)
                    canvas.Put(x, y, engine::Color::Hex(0xc8ccd2));
                else if (r <= slotRadius)
                    canvas.Put(
                        x, y,
                        data.slots[i].locked ? engine::Color::Hex(0xb23a2e) : engine::Color::Hex(0x3a2414));
            }
    }
    return engine::Texture::FromPixels(side, side, std::move(canvas.rgba));
}

}  // namespace pinwood

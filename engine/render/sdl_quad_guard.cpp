#include "engine/render/sdl_quad_guard.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Whether triangles `a` and `b` cover an axis-aligned rectangle with its four corners, and if so whether
// SDL's copy of the rectangle (u from the left side to the right, v from the top to the bottom) shows
// what the triangles do.
enum class Pair { NotARectangle, ReadRight, Misread };

Pair Judge(const std::vector<SDL_Vertex>& v, const int* a, const int* b, float width, float height) {
    std::array<int, 4> corners{};
    size_t count = 0;
    for (const int* triangle : {a, b}) {
        for (int k = 0; k < 3; ++k) {
            int index = triangle[k];
            if (index < 0 || static_cast<size_t>(index) >= v.size()) return Pair::NotARectangle;
            if (std::find(corners.begin(), corners.begin() + count, index) != corners.begin() + count)
                continue;
            if (count == corners.size()) return Pair::NotARectangle;
            corners[count++] = index;
        }
    }
    if (count != 4) return Pair::NotARectangle;
    float left = v[corners[0]].position.x, right = left, top = v[corners[0]].position.y, bottom = top;
    for (int c : corners) {
        left = std::min(left, v[c].position.x);
        right = std::max(right, v[c].position.x);
        top = std::min(top, v[c].position.y);
        bottom = std::max(bottom, v[c].position.y);
    }
    if (left == right || top == bottom) return Pair::NotARectangle;
    int seen = 0;
    std::array<float, 2> u{}, vv{};  // by side: left/right, top/bottom
    std::array<bool, 2> uSet{}, vSet{};
    bool consistent = true;
    for (int c : corners) {
        const SDL_Vertex& corner = v[c];
        bool atRight = corner.position.x == right, atBottom = corner.position.y == bottom;
        if ((!atRight && corner.position.x != left) || (!atBottom && corner.position.y != top))
            return Pair::NotARectangle;
        seen |= 1 << (atRight + 2 * atBottom);
        if (uSet[atRight] && u[atRight] != corner.tex_coord.x) consistent = false;
        if (vSet[atBottom] && vv[atBottom] != corner.tex_coord.y) consistent = false;
        u[atRight] = corner.tex_coord.x;
        vv[atBottom] = corner.tex_coord.y;
        uSet[atRight] = vSet[atBottom] = true;
    }
    if (seen != 15) return Pair::NotARectangle;
    // SDL copies whole texels: a picture edge between two would be cut off, a sliver of a texel copied as
    // nothing.
    auto whole = [](float texels) { return std::abs(texels - std::round(texels)) < 1e-3f; };
    bool texels =
        whole(u[0] * width) && whole(u[1] * width) && whole(vv[0] * height) && whole(vv[1] * height);
    return consistent && texels && u[0] < u[1] && vv[0] < vv[1] ? Pair::ReadRight : Pair::Misread;
}

}  // namespace

bool KeepMisreadRectanglesTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int width,
                                    int height) {
    constexpr float kOff = 0.01f;
    bool changed = false;
    // SDL pairs each triangle with the one before it unless that one already made a rectangle.
    size_t previous = indices.size();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        Pair pair = previous < indices.size() ? Judge(vertices, &indices[previous], &indices[t],
                                                      static_cast<float>(width), static_cast<float>(height))
                                              : Pair::NotARectangle;
        if (pair == Pair::Misread) {
            // The corner only this triangle has gets a copy of its own, moved outwards along x: the
            // rectangle overlaps its neighbour by a sliver rather than opening a seam along its diagonal,
            // and no other rectangle changes.
            const int* before = &indices[previous];
            int k = 0;
            while (k < 2 && std::find(before, before + 3, indices[t + k]) != before + 3)
                ++k;
            SDL_Vertex corner = vertices[indices[t + k]];
            bool atRight = false;
            for (int j = 0; j < 3; ++j)
                atRight = atRight || vertices[before[j]].position.x < corner.position.x;
            corner.position.x += atRight ? kOff : -kOff;
            indices[t + k] = static_cast<int>(vertices.size());
            vertices.push_back(corner);
            changed = true;
        }
        previous = pair == Pair::ReadRight ? indices.size() : t;
    }
    return changed;
}

}  // namespace engine

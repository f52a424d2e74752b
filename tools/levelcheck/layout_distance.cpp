/*
 * Reduces each plank to its centre, size, length and counts of corners and holes, and takes the
 * distance of two levels as the mean cost of the cheapest pairing of their planks. Judge loads the
 * measured levels from their files again, compares each with the others through Between, and
 * writes the nearest one and any fault into its report.
 */
#include "tools/levelcheck/layout_distance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "engine/math/polygon.h"
#include "game/level_parser.h"

namespace pinwood {

using engine::Vec2;

namespace {

struct Shape {
    Vec2 centre;
    double size = 0;    ///< square root of the area
    double length = 0;  ///< the longest distance between two corners
    int corners = 0, holes = 0;
};

// Lengths are taken times the level's scale so that levels of different scale compare. The centre
// is the mean of the corners, so an outline needs at least one.
std::vector<Shape> Shapes(const LevelData& level, bool mirrored) {
    std::vector<Shape> shapes;
    for (const PlankData& p : level.planks) {
        Shape s;
        for (Vec2 v : p.outline)
            s.centre += v * level.scale;
        s.centre = s.centre / static_cast<float>(p.outline.size());
        if (mirrored) s.centre.x = -s.centre.x;
        // The sign of the area depends on the winding. Its root is a length, so the scale goes in
        // once.
        s.size = std::sqrt(std::abs(engine::SignedArea(p.outline))) * level.scale;
        for (Vec2 a : p.outline)
            for (Vec2 b : p.outline)
                s.length = std::max(s.length, static_cast<double>(Vec2::Distance(a, b) * level.scale));
        s.corners = static_cast<int>(p.outline.size());
        s.holes = static_cast<int>(p.holes.size());
        shapes.push_back(s);
    }
    return shapes;
}

// Corner and hole differences cost a flat amount however large: equal planks 0.3 apart, one with
// an extra hole, cost 0.3 + 0.25 = 0.55.
double Cost(const Shape& a, const Shape& b) {
    double kind = (a.corners != b.corners ? 0.5 : 0) + (a.holes != b.holes ? 0.25 : 0);
    return Vec2::Distance(a.centre, b.centre) + std::abs(a.size - b.size) +
           0.5 * std::abs(a.length - b.length) + kind;
}

// The least total cost of a one-to-one assignment of rows to columns of a square matrix (Hungarian method).
double Assignment(const std::vector<std::vector<double>>& cost) {
    size_t n = cost.size();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> u(n + 1), v(n + 1);
    // Rows and columns count from 1: match[j] is the row in column j, 0 a free one, and column 0
    // holds the row being placed.
    std::vector<size_t> match(n + 1, 0), way(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        match[0] = i;
        size_t j0 = 0;
        std::vector<double> least(n + 1, inf);
        std::vector<bool> used(n + 1, false);
        do {
            used[j0] = true;
            size_t i0 = match[j0], j1 = 0;
            double delta = inf;
            for (size_t j = 1; j <= n; ++j) {
                if (used[j]) continue;
                double c = cost[i0 - 1][j - 1] - u[i0] - v[j];
                if (c < least[j]) {
                    least[j] = c;
                    way[j] = j0;
                }
                if (least[j] < delta) {
                    delta = least[j];
                    j1 = j;
                }
            }
            // Keeps the pairs already made at reduced cost zero and brings the nearest open column
            // down to zero.
            for (size_t j = 0; j <= n; ++j) {
                if (used[j]) {
                    u[match[j]] += delta;
                    v[j] -= delta;
                } else {
                    least[j] -= delta;
                }
            }
            j0 = j1;
        } while (match[j0] != 0);
        // Moves each row on the path one column along, which frees a place for row i. With costs
        // {1, 2} and {1, 5}, row 2 takes column 1 and row 1 moves to column 2: 3 in all, not 6.
        do {
            size_t j1 = way[j0];
            match[j0] = match[j1];
            j0 = j1;
        } while (j0);
    }
    double total = 0;
    for (size_t j = 1; j <= n; ++j)
        total += cost[match[j] - 1][j - 1];
    return total;
}

double Match(const std::vector<Shape>& a, const std::vector<Shape>& b) {
    size_t n = std::max(a.size(), b.size());
    // An n of 0 would divide zero by zero below. Levels of 4 and 3 planks, three of them equal,
    // give 1.5 / 4 = 0.375.
    if (n == 0) return 0;
    // Padded to a square: a plank matched to nothing costs kUnmatched.
    std::vector<std::vector<double>> cost(n, std::vector<double>(n, LayoutDistance::kUnmatched));
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            cost[i][j] = std::min(Cost(a[i], b[j]), 2 * LayoutDistance::kUnmatched);
    return Assignment(cost) / static_cast<double>(n);
}

std::optional<LevelData> Load(const std::string& file, int number) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return LevelParser::Parse(text.str(), file, number);
}

}  // namespace

// Mirroring the first level as well would only give the unmirrored distance again.
double LayoutDistance::Between(const LevelData& a, const LevelData& b) {
    std::vector<Shape> sa = Shapes(a, false);
    return std::min(Match(sa, Shapes(b, false)), Match(sa, Shapes(b, true)));
}

void LayoutDistance::Judge(std::vector<LevelReport>& reports, const CheckOptions& options) {
    std::vector<std::optional<LevelData>> levels;
    // An empty entry keeps the indices in step with reports.
    for (const LevelReport& r : reports)
        levels.push_back(r.measured ? Load(r.file, r.number) : std::nullopt);
    for (size_t i = 0; i < reports.size(); ++i) {
        if (!levels[i]) continue;
        LevelReport& r = reports[i];
        for (size_t j = 0; j < reports.size(); ++j) {
            if (j == i || !levels[j]) continue;
            double d = Between(*levels[i], *levels[j]);
            // 0 means none found yet; of equal distances the earlier report stays.
            if (r.nearest == 0 || d < r.nearestDistance) {
                r.nearest = reports[j].number;
                r.nearestDistance = d;
            }
        }
        if (r.nearest == 0 || r.nearestDistance >= kThreshold) continue;
        char text[96];
        std::snprintf(text, sizeof text, "%.2f from level %d (at least %.2f)", r.nearestDistance, r.nearest,
                      kThreshold);
        r.Measure(options, "variety", text);
    }
}

}  // namespace pinwood

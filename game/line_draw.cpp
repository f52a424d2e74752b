/*
 * Keeps two child line renderers: one holds the growing chain of points, the other the closing
 * piece to the target. InitStart puts both at the start and turns drawing on; each Update then
 * lets Grow append points towards endPos, which SetEndPos may move between frames. HasDraw
 * switches which of the two is seen, and the Minuses methods take points off the chain's end.
 * Width and starting point count are read only by InitStart, so a change shows from the next line
 * on.
 */
#include "game/line_draw.h"

#include <cmath>
#include <string>

#include "engine/log/debug_log.h"
#include "engine/scene/game_object.h"

namespace pinwood {

namespace {

engine::LineRenderer& Line(engine::GameObject& owner, const char* name) {
    auto& object = engine::GameObject::Create(name);
    object.transform().SetParent(&owner.transform(), false);
    auto& line = object.AddComponent<engine::LineRenderer>();
    // Repeated, a rope's picture stays put while the rope grows instead of stretching with it.
    line.textureMode = engine::LineTextureMode::Tile;
    return line;
}

float Distance(engine::Vec3 a, engine::Vec2 b) {
    return (a.xy() - b).Length();
}

}  // namespace

void LineDraw::Awake() {
    lineRenderer();
    linefix();
}

// Const callers such as PositionCount may be the first to ask, so the cached pointer is mutable
// and the child is created on demand.
engine::LineRenderer& LineDraw::lineRenderer() const {
    if (!line_) line_ = &Line(gameObject(), "Line");
    return *line_;
}

engine::LineRenderer& LineDraw::linefix() const {
    if (!fix_) fix_ = &Line(gameObject(), "LineFix");
    return *fix_;
}

void LineDraw::InitStart(engine::Vec2 start, engine::Vec2 end) {
    Hide();
    startPos = start;
    endPos = end;
    for (engine::LineRenderer* l : {&linefix(), &lineRenderer()}) {
        l->startWidth = l->endWidth = lineWidth;
        // All starting points coincide; Grow needs at least one to measure from and does nothing
        // on an empty line.
        l->SetPositions(std::vector<engine::Vec3>(segmentLength, engine::Vec3(start, 0)));
        l->SetEnabled(true);
    }
    isDrawing = true;
}

void LineDraw::Update() {
    if (isDrawing) Grow();
}

// Adds the whole missing stretch in one call. With a step of 0.01 and the target 0.035 away, steps
// is 3: points go 0, 0.01 and 0.02 past the end, then on the target itself, so 3 points become 7.
// The first repeats the old end, and the last gap is 0.015.
void LineDraw::Grow() {
    int count = lineRenderer().positionCount();
    if (count == 0) return;
    engine::Vec3 last = lineRenderer().GetPosition(count - 1);
    float d = Distance(last, endPos);
    if (d > ropeSegLen) {
        engine::Vec2 to = endPos - last.xy();
        // The step may be set to a tiny value, so a near-zero distance can get here and must not
        // be divided by.
        engine::Vec2 dir = d > 0.00001f ? to * (1 / d) : engine::Vec2{};
        int steps = static_cast<int>(d / ropeSegLen);
        // Room is kept for the target: at 4000 points and 200 steps, 95 steps remain, which makes
        // 4096 with the target.
        if (count + steps + 1 > kMaxPoints) {
            engine::Debug::LogWarning(gameObject().name + ": the line reached " + std::to_string(kMaxPoints) +
                                      " points; it jumps to its target");
            steps = std::max(0, kMaxPoints - count - 1);
        }
        std::vector<engine::Vec3> points = GetLinePos();
        for (int i = 0; i < steps; ++i)
            points.push_back(engine::Vec3(last.xy() + dir * (ropeSegLen * static_cast<float>(i)), 0));
        points.push_back(engine::Vec3(endPos, 0));
        // A full line trades its old end for the target.
        if (static_cast<int>(points.size()) > kMaxPoints) points.erase(points.begin() + count - 1);
        lineRenderer().SetPositions(std::move(points));
    }
    int fixCount = linefix().positionCount();
    if (fixCount > 0) {
        engine::Vec2 off = linefix().GetPosition(fixCount - 1).xy() - endPos;
        if (off.x * off.x + off.y * off.y < 1e-10f) return;
    }
    // Spans the gap of at most one step that the line has not grown over; right after growth both
    // ends are the target.
    linefix().SetPositions(
        {lineRenderer().GetPosition(lineRenderer().positionCount() - 1), engine::Vec3(endPos, 0)});
}

// True shows the closing piece alone while the hidden chain keeps growing; false stops growth and
// shows the chain alone.
void LineDraw::HasDraw(bool isDraw) {
    isDrawing = isDraw;
    linefix().SetEnabled(isDraw);
    lineRenderer().SetEnabled(!isDraw);
}

// Takes off the last point and returns the new last: of 5 points, 4 remain and index 3 is
// returned. A single point is returned and leaves the line empty; an empty line answers with the
// component's own position.
engine::Vec2 LineDraw::MinusesLine() {
    int count = lineRenderer().positionCount();
    if (count == 0) return transform().position().xy();
    if (count == 1) {
        engine::Vec2 only = lineRenderer().GetPosition(0).xy();
        lineRenderer().SetPositionCount(0);
        return only;
    }
    lineRenderer().SetPositionCount(count - 1);
    return lineRenderer().GetPosition(count - 2).xy();
}

// Keeps the first `index` points. A negative value empties the line, and one above the present
// count is refused, since this can only drop points.
void LineDraw::MinusesLines(int index) {
    if (index > lineRenderer().positionCount()) {
        engine::Debug::LogError(gameObject().name + ": cannot keep " + std::to_string(index) + " of " +
                                std::to_string(lineRenderer().positionCount()) + " points");
        return;
    }
    lineRenderer().SetPositionCount(std::max(0, index));
}

std::vector<engine::Vec3> LineDraw::GetListPos() const {
    std::vector<engine::Vec3> out;
    for (int i = lineRenderer().positionCount() - 1; i >= 1; --i)
        out.push_back(lineRenderer().GetPosition(i));
    return out;
}

std::vector<engine::Vec3> LineDraw::GetListPos(const std::vector<int>& lIndex) const {
    std::vector<engine::Vec3> out;
    for (int i : lIndex) {
        if (i < 0 || i >= lineRenderer().positionCount()) {
            engine::Debug::LogWarning(gameObject().name + ": no point " + std::to_string(i) + " on the line");
            continue;
        }
        out.push_back(lineRenderer().GetPosition(i));
    }
    return out;
}

std::vector<engine::Vec3> LineDraw::GetLinePos() const {
    std::vector<engine::Vec3> out;
    for (int i = 0; i < lineRenderer().positionCount(); ++i)
        out.push_back(lineRenderer().GetPosition(i));
    return out;
}

engine::Vec2 LineDraw::GetLinePos(int index) const {
    if (index >= 0 && index < lineRenderer().positionCount() - 1)
        return lineRenderer().GetPosition(index).xy();
    return {1, 1};
}

void LineDraw::SetMaterial(engine::Color color, std::shared_ptr<engine::Texture> texture) {
    for (engine::LineRenderer* l : {&lineRenderer(), &linefix()}) {
        l->color = color;
        l->texture = texture;
    }
}

void LineDraw::Hide() {
    lineRenderer().SetEnabled(false);
    linefix().SetEnabled(false);
}

bool LineDraw::Accept(float value, const char* what) const {
    if (std::isfinite(value) && value > 0) return true;
    engine::Debug::LogWarning(gameObject().name + ": " + what + " must be a number above 0; kept as it was");
    return false;
}

void LineDraw::SetLineWidth(float width) {
    if (Accept(width, "line width")) lineWidth = width;
}

void LineDraw::SetRopeSegLen(float length) {
    if (Accept(length, "rope step")) ropeSegLen = length;
}

void LineDraw::SetSegmentLength(int count) {
    if (count > 0 && count <= kMaxPoints) {
        segmentLength = count;
        return;
    }
    engine::Debug::LogWarning(gameObject().name + ": a line starts with 1 to " + std::to_string(kMaxPoints) +
                              " points; kept " + std::to_string(segmentLength));
}

}  // namespace pinwood

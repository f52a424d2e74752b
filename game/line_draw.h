#pragma once
// A line that grows towards a target in short equal steps, like a rope being laid out, with a straight
// closing piece from its end to the target. Sizes must be finite and above zero and the point count is
// capped, so a far target cannot flood a frame.

#include <memory>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"

namespace pinwood {

class LineDraw : public engine::Component {
  public:
    bool isDrawing = false;
    engine::Vec2 startPos, endPos;

    static constexpr float kLineWidth = 0.14f;
    static constexpr float kRopeSegLen = 0.01f;
    static constexpr int kSegmentLength = 3;
    /// The most points the growing line may hold.
    static constexpr int kMaxPoints = 4096;

    void Awake() override;
    void Update() override;

    void InitStart(engine::Vec2 start, engine::Vec2 end);
    int PositionCount() const { return lineRenderer().positionCount(); }
    void SetEndPos(engine::Vec2 end) { endPos = end; }
    void HasDraw(bool isDraw);
    engine::Vec2 MinusesLine();
    void MinusesLines(int index);
    /// The points from the last down to the second (the first is left out).
    std::vector<engine::Vec3> GetListPos() const;
    /// The points at the given indices, in that order; an index off the line is skipped with a warning.
    std::vector<engine::Vec3> GetListPos(const std::vector<int>& lIndex) const;
    std::vector<engine::Vec3> GetLinePos() const;
    /// Point `index` when it lies below the count minus one, else (1, 1).
    engine::Vec2 GetLinePos(int index) const;
    void SetMaterial(engine::Color color, std::shared_ptr<engine::Texture> texture = nullptr);
    void Hide();

    /// Each refuses a value that is not finite or not above zero, with a warning, and keeps the old one.
    void SetLineWidth(float width);
    void SetRopeSegLen(float length);
    void SetSegmentLength(int count);

    /// The growing line and the closing piece, made on first use.
    engine::LineRenderer& lineRenderer() const;
    engine::LineRenderer& linefix() const;

  private:
    void Grow();
    bool Accept(float value, const char* what) const;

    float lineWidth = kLineWidth;
    float ropeSegLen = kRopeSegLen;
    int segmentLength = kSegmentLength;
    mutable engine::LineRenderer* line_ = nullptr;
    mutable engine::LineRenderer* fix_ = nullptr;
};

}  // namespace pinwood

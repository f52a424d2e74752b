#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle (or the canvas's) by anchors, pivot,
// anchored position and size delta. Units are canvas units, y up; the object's Transform supplies the local
// scale and rotation (about the pivot), and its localPosition's x, y are the anchored position, so moving
// the Transform locally moves the element relative to its anchors. Worked out on demand and kept until one of
// its inputs changes: its own fields, its transform or any above it, its parent rectangle, the canvas size.

#include <array>
#include <cstdint>

#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    /// Corners of the anchor box in the parent rectangle, 0..1 from its lower left.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point of this rectangle that the anchored position places, 0..1 from its lower left.
    Vec2 pivot{0.5f, 0.5f};
    /// Size minus the anchor box's size.
    Vec2 sizeDelta{100, 100};

    /// The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// Sets the anchors of one stretch-or-point layout in one call.
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }

    /// The nearest ancestor's RectTransform, or nullptr at the root of a UI tree.
    RectTransform* parentRect() const;
    /// The canvas this rectangle is drawn by (the nearest one at or above it), or nullptr.
    Canvas* canvas() const;

    Vec2 size() const;
    /// This rectangle in its own local space, whose origin is the pivot.
    Rect rect() const;
    /// Makes the size along `axis` equal `size` with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// Maps local points to canvas space (y up) and to screen pixels (y down).
    Affine2 LocalToCanvas() const;
    Affine2 LocalToScreen() const;
    /// The rectangle's corners in screen pixels: lower left, upper left, upper right, lower right.
    std::array<Vec2, 4> GetScreenCorners() const;
    /// The axis-aligned screen box around the corners.
    Rect ScreenBounds() const;
    Vec2 ScreenToLocal(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const;

  private:
    struct Layout {
        Affine2 toCanvas;
        Vec2 size;
        const Canvas* rootCanvas = nullptr;  ///< the canvas of the topmost rectangle, if any
    };
    // What the kept layout was worked out from. The fields are public, so they are compared, not watched.
    struct Inputs {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta;
        uint64_t poseStamp = 0;  // this transform's and every one above it
        const RectTransform* parent = nullptr;
        uint64_t parentVersion = 0;
        const Canvas* canvas = nullptr;  // at the root: the canvas on this object, and its size
        Vec2 canvasSize;
        bool operator==(const Inputs&) const = default;
    };
    /// One walk up the parents gives size and placement together; only what changed is worked out again.
    const Layout& ComputeLayout() const;

    mutable Layout layout_;
    mutable Inputs inputs_;
    mutable uint64_t version_ = 0;  // process-wide unique per layout worked out; 0 before the first
};

}  // namespace engine

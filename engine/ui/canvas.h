#pragma once
// The root of a UI tree, drawn over the world: it walks its subtree in hierarchy order (parents before
// children, siblings in order, so later ones lie on top) and draws every active graphic, multiplying in
// CanvasGroup alpha and clipping to RectMasks. A CanvasScaler on the same object sets its scale; a canvas
// below another canvas draws its own subtree at its own sortOrder. Canvas space is in canvas units, y up,
// origin at the screen's lower left; the screen size comes from Camera::screenSize().

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/screen_overlay.h"

namespace engine {

class Graphic;

class Canvas : public ScreenOverlay {
  public:
    /// What the walk knows on reaching a graphic.
    struct VisitState {
        float alpha = 1;             ///< product of the CanvasGroups above
        bool blocksRaycasts = true;  ///< no group above lets the pointer through
        std::optional<Rect> clip;    ///< screen rectangle of the masks above, if any
    };
    using Visitor = std::function<void(Graphic&, const VisitState&)>;

    /// Canvas units to screen pixels (the scaler's factor, or 1).
    float scaleFactor() const;
    /// The canvas's size in canvas units.
    Vec2 size() const;
    Affine2 CanvasToScreen() const;

    /// Every active graphic of this canvas in drawing order (nested canvases excluded).
    void Visit(const Visitor& visitor);
    void DrawOverlay(RenderDevice& device) override;
    /// Gives the canvas object the RectTransform its children lay out in.
    void Awake() override;

    /// The active canvases in the order they draw: lowest sortOrder first, then by creation.
    static std::vector<Canvas*> AllInDrawOrder();

  private:
    // The walk flattened: what it meets in order, kept until the hierarchy changes. Entering and leaving an
    // object bracket what it passes on to its children; group alpha and mask rectangles are read live.
    struct Step {
        enum Kind : uint8_t { kEnter, kLeave, kGroup, kGraphic, kMask } kind;
        Component* component;
    };
    void Flatten();
    void FlattenObject(GameObject& object);

    std::vector<Step> steps_;
    uint64_t flattenedAt_ = ~uint64_t{0};
    std::vector<VisitState> states_;  // the replay's stack, kept to spare an allocation per walk
};

}  // namespace engine

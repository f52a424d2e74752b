#pragma once
// Base of everything a canvas draws (images, text): a colour, whether it catches pointer ray-casts, and the
// triangles it fills in screen pixels. The canvas multiplies in CanvasGroup alpha and clips to masks.

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Texture;

class Graphic : public Component {
  public:
    Color color = Color::White();
    /// Whether the pointer ray-cast can hit this graphic (and so whether it blocks touches below it).
    bool raycastTarget = true;
    /// Set by a Selectable's colour transition; multiplies `color`.
    Color tint = Color::White();

    /// The object's RectTransform (added on first use when missing).
    RectTransform& rectTransform() const { return RectTransform::Of(gameObject()); }
    Color drawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }

    /// The texture the mesh samples, or null for plain colour. Valid until the graphic changes.
    virtual const Texture* mainTexture() const { return nullptr; }
    /// Appends this graphic's triangles in screen pixels.
    virtual void PopulateMesh(UiMesh& mesh) = 0;
    /// Whether a screen point hits this graphic; its rectangle by default.
    virtual bool HitTest(Vec2 screen) const { return rectTransform().ContainsScreenPoint(screen); }
};

}  // namespace engine

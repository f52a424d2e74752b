#pragma once
// A UI picture: a sprite texture (or plain colour) stretched over the rectangle, optionally kept to the
// sprite's aspect, or filled part-way (a bar from the left, or a clock hand sweeping clockwise from the top).

#include <memory>

#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Radial360 };

    /// Shared with the resource cache; null draws the plain colour.
    std::shared_ptr<Texture> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0..1 of the picture shown when `type` is Filled; values outside are clamped.
    float fillAmount = 1;
    /// Fit the sprite inside the rectangle at its own aspect, centred.
    bool preserveAspect = false;

    /// Sizes the rectangle to the sprite's pixels (one canvas unit per pixel).
    void SetNativeSize();

    const Texture* mainTexture() const override { return sprite.get(); }
    void PopulateMesh(UiMesh& mesh) override;

  private:
    Rect DrawRect() const;
    void AddRadial(UiMesh& mesh, const Rect& r, float amount) const;
};

}  // namespace engine

#pragma once
// The red title ribbon of popups and banners ("UI/panel_ribbon"): a flat face with a tail behind each end.
// Its title lives in a box on the flat face only, so a title never runs onto the tails or over the edge.

#include <string>

#include "core/ui_factory.h"
#include "engine/math/rect.h"

namespace pinwood {

class Ribbon {
  public:
    /// The ribbon `name` under `parent` at `place`; returns the box on its face that its text goes in.
    static engine::GameObject& Build(const std::string& name, engine::GameObject& parent,
                                     UiFactory::Place place);
    /// A ribbon with `title` filling its face.
    static engine::Text& Titled(const std::string& name, engine::GameObject& parent, UiFactory::Place place,
                                std::string title, int fontSize);
    /// The part of a ribbon of `size` (centred on the origin, canvas units) where text may go: its face,
    /// tails and rounded corners excluded.
    static engine::Rect Face(engine::Vec2 size);
    static constexpr const char* kSprite = "UI/panel_ribbon";
};

}  // namespace pinwood

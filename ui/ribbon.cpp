#include "ui/ribbon.h"

namespace pinwood {

namespace {
// The art (tools/art/ui_art.py) is 480 x 120: the face spans x 40..440 and y 10..90 from the top, with
// corners of radius 14 and a stroke of 4; text keeps clear of both.
constexpr float kArtWidth = 480, kArtHeight = 120;
constexpr float kFaceLeft = 40 + 14, kFaceRight = 440 - 14, kFaceTop = 10 + 4, kFaceBottom = 90 - 4;
}  // namespace

engine::Rect Ribbon::Face(engine::Vec2 size) {
    float sx = size.x / kArtWidth, sy = size.y / kArtHeight;
    // Art y runs down from the top edge; the canvas's runs up from the centre.
    return engine::Rect{(kFaceLeft - kArtWidth / 2) * sx, (kArtHeight / 2 - kFaceBottom) * sy,
                        (kFaceRight - kFaceLeft) * sx, (kFaceBottom - kFaceTop) * sy};
}

engine::GameObject& Ribbon::Build(const std::string& name, engine::GameObject& parent,
                                  UiFactory::Place place) {
    auto& ribbon = UiFactory::Rect(name, parent, place);
    UiFactory::AddImage(ribbon, kSprite).raycastTarget = false;
    engine::Rect face = Face(place.size);
    return UiFactory::Rect(name + "Face", ribbon, {{0.5f, 0.5f}, face.center(), {face.width, face.height}});
}

engine::Text& Ribbon::Titled(const std::string& name, engine::GameObject& parent, UiFactory::Place place,
                             std::string title, int fontSize) {
    return UiFactory::Label(Build(name, parent, place), std::move(title), fontSize);
}

}  // namespace pinwood

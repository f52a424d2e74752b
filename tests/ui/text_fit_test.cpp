// Every fixed string the screens can show fits its box, and every ribbon's text stays on the ribbon's flat
// face, at each screen shape the game supports.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/screens_fixture.h"
#include "ui/hud_safe_area.h"
#include "ui/ribbon.h"

using namespace pinwood;

namespace {

// Climbs the parent chain and puts each name in front, so a label under Panel under Canvas reads
// "Canvas/Panel/Label" in a failure message.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    for (engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// The strings a label that changes in play can hold, by the label's object name.
std::vector<std::string> Shown(const engine::Text& label) {
    static const std::map<std::string, std::string> kNumbered = {
        {"LevelNameLabel", "LEVEL "}, {"WinLevelLabel", "LEVEL "}, {"CellNumberLabel", ""}};
    auto it = kNumbered.find(label.gameObject().name);
    // A label outside the table is measured with the text it holds at the time of the call.
    if (it == kNumbered.end()) return {label.text};
    std::vector<std::string> all;
    // The upper bound is written here, not read from the level data, so it must be raised by hand
    // if higher numbers can be shown.
    for (int n = 1; n <= 80; ++n)
        all.push_back(it->second + std::to_string(n));
    return all;
}

class TextFit : public screenstest::ScreensTest {
  protected:
    // Passing true takes in inactive children, so labels on closed popups and hidden screens are
    // measured too.
    std::vector<engine::Text*> Labels() {
        std::vector<engine::Text*> labels;
        for (engine::GameObject* root : engine::Scene::Current().Roots())
            for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true))
                labels.push_back(t);
        return labels;
    }
};

}  // namespace

TEST_F(TextFit, EveryFixedStringFitsItsBoxAtEveryShape) {
    Start();
    for (const HudSafeArea::Shape& shape : HudSafeArea::kShapes) {
        engine::Camera::SetScreenSize(shape.pixels);
        // The boxes are read only after a frame has run at the new screen size.
        runtime.Frames(1);
        int measured = 0;
        for (engine::Text* label : Labels()) {
            std::string was = label->text;
            for (const std::string& shown : Shown(*label)) {
                // An empty string has no width and would fail the check below that something is
                // drawn.
                if (shown.empty()) continue;
                label->text = shown;
                engine::Vec2 box = engine::RectTransform::Of(label->gameObject()).size();
                engine::Vec2 text = label->preferredSize();
                ++measured;
                EXPECT_GT(text.x, 0) << PathOf(label->gameObject()) << ": \"" << label->text
                                     << "\" not drawn";
                // Half a unit of slack: a box 200 wide accepts text 200.5 wide but not 200.6.
                EXPECT_LE(text.x, box.x + 0.5f) << shape.name << " " << PathOf(label->gameObject()) << ": \""
                                                << label->text << "\" is " << text.x << " wide in " << box.x;
                EXPECT_LE(text.y, box.y + 0.5f) << shape.name << " " << PathOf(label->gameObject()) << ": \""
                                                << label->text << "\" is " << text.y << " tall in " << box.y;
            }
            // Without this a numbered label would go into the next shape still reading 80.
            label->text = was;
        }
        // Keeps the test from passing when few or no labels are found.
        EXPECT_GT(measured, 20);
    }
}

TEST(RibbonFace, IsTheFlatFaceOfTheArt) {
    // Every pixel of the box a ribbon's text goes in is the face's own colour: no tail, edge or background.
    const std::array<std::string_view, 1> png = {".png"};
    auto file = engine::Resources::Resolve(Ribbon::kSprite, png);
    ASSERT_TRUE(file.has_value());
    SDL_Surface* loaded = IMG_Load(file->c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 fixes the byte order as red, green, blue, alpha on every platform, which the indexing
    // of p relies on.
    SDL_Surface* art = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (engine::Vec2 size : {engine::Vec2{480, 120}, engine::Vec2{360, 100}, engine::Vec2{600, 150}}) {
        engine::Rect face = Ribbon::Face(size);
        auto column = [&](float x) { return static_cast<int>((x / size.x + 0.5f) * art->w); };
        // y grows upwards from the centre while rows count down from the top: at height 120, y =
        // 60 gives row 0 and y = 0 the middle row.
        auto row = [&](float y) { return static_cast<int>((0.5f - y / size.y) * art->h); };
        int off = 0;
        for (int y = row(face.max().y); y < row(face.min().y); ++y)
            for (int x = column(face.min().x); x < column(face.max().x); ++x) {
                const Uint8* p = static_cast<const Uint8*>(art->pixels) + y * art->pitch + x * 4;
                // The limit b8 lies between the tails' a8, which counts as off, and the face's
                // darkest c2, which does not.
                off += p[3] < 255 || p[0] < 0xb8;  // the face runs from e8 to c2 in red; tails a8, edge 7a
            }
        EXPECT_EQ(off, 0) << size.x << " x " << size.y;
    }
    SDL_FreeSurface(art);
}

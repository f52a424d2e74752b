/*
 * Decodes each picture in the shared name list and checks that it is at least 8 by 8 pixels with
 * more than 5% of them visible. This catches a file that exists but is broken or blank.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/resources/resources.h"
#include "tests/content/content_names.h"

namespace {

// Share of pixels that are not fully transparent, 0..1.
double Coverage(SDL_Surface* surface) {
    // RGBA32 fixes the byte order in memory on any processor, so alpha is the fourth byte of each
    // pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return 0;
    long visible = 0;
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    // Rows are stepped by pitch, not by w * 4, because a surface may pad its rows.
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            visible += pixels[y * rgba->pitch + x * 4 + 3] > 0;
    double share = static_cast<double>(visible) / (static_cast<double>(rgba->w) * rgba->h);
    SDL_FreeSurface(rgba);
    return share;
}

}  // namespace

TEST(PictureFiles, EveryPictureDecodesAndShowsSomething) {
    const std::array<std::string_view, 1> png = {".png"};
    for (const std::string& name : content_names::Pictures()) {
        auto file = engine::Resources::Resolve(name, png);
        // A failed assert ends the whole test, so later pictures go unchecked until this one is
        // mended.
        ASSERT_TRUE(file.has_value()) << name;
        SDL_Surface* surface = IMG_Load(file->c_str());
        ASSERT_NE(surface, nullptr) << name << ": " << IMG_GetError();
        EXPECT_GE(surface->w, 8) << name;
        EXPECT_GE(surface->h, 8) << name;
        EXPECT_GT(Coverage(surface), 0.05) << name << " is (nearly) empty";
        SDL_FreeSurface(surface);
    }
}

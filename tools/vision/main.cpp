// vision IN.png OUT_PREFIX: writes OUT_PREFIX_deuteranopia.png, _protanopia.png and _tritanopia.png, the
// picture as each colour-vision deficiency sees it (the same simulation levelcheck measures planks with), and
// OUT_PREFIX_grey.png, the picture as a grey-scale filter shows it (the lightness levelcheck measures).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/math/color_vision.h"

namespace {

// Writes `in` with every pixel passed through `view` to `path`; false, with a line saying why, when it
// cannot.
bool WriteSeen(SDL_Surface* in, const std::string& path,
               const std::function<engine::Color(engine::Color)>& view) {
    SDL_Surface* out = SDL_DuplicateSurface(in);
    auto* px = static_cast<Uint8*>(out->pixels);
    for (int y = 0; y < out->h; ++y) {
        for (int x = 0; x < out->w; ++x) {
            Uint8* p = px + y * out->pitch + 4 * x;
            engine::Color seen = view({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1});
            p[0] = static_cast<Uint8>(seen.r * 255 + 0.5f);
            p[1] = static_cast<Uint8>(seen.g * 255 + 0.5f);
            p[2] = static_cast<Uint8>(seen.b * 255 + 0.5f);
        }
    }
    bool written = IMG_SavePNG(out, path.c_str()) == 0;
    if (!written) std::fprintf(stderr, "vision: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(out);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vision IN.png OUT_PREFIX\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    SDL_Surface* in = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!in) {
        std::fprintf(stderr, "vision: cannot read %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    std::string prefix = argv[2];
    bool written = true;
    for (engine::Vision vision : engine::kVisions) {
        if (vision == engine::Vision::Normal) continue;
        written = written && WriteSeen(in, prefix + "_" + std::string(engine::VisionName(vision)) + ".png",
                                       [vision](engine::Color c) { return engine::Simulate(c, vision); });
    }
    written = written && WriteSeen(in, prefix + "_grey.png", engine::Grey);
    SDL_FreeSurface(in);
    return written ? 0 : 1;
}

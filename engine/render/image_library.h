#pragma once
// The function of SDL2_image the engine calls, from the library opened when a picture first decodes (a
// headless run never opens it).

#include <SDL2/SDL_image.h>

namespace engine {

struct ImageLibrary {
    static constexpr const char* kFile = "libSDL2_image-2.0.so.0";

    decltype(&IMG_Load) Load;
};

/// Opens the library on the first call; null, said once in the log, when it or its function is missing.
const ImageLibrary* Images();

}  // namespace engine

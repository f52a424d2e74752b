#pragma once
// The function of SDL2_image the engine calls, from the library opened when a picture first decodes (a
// headless run never opens it).

#include <SDL2/SDL_image.h>

namespace engine {

class SharedLibrary;

struct ImageLibrary {
    static constexpr const char* kFile = "libSDL2_image-2.0.so.0";

    decltype(&IMG_Load) Load;

    bool Fill(SharedLibrary& library);
};

/// Opens the library on the first call; null, said once in the log, when it or its function is missing.
const ImageLibrary* Images();
/// Opens it quietly, on any thread (the window driver does so while the window starts).
void LoadImages();

}  // namespace engine

#pragma once
// The functions of SDL2_ttf the engine calls, from the library opened when text is first measured or drawn.

#include <SDL2/SDL_ttf.h>

namespace engine {

class SharedLibrary;

struct FontLibrary {
    static constexpr const char* kFile = "libSDL2_ttf-2.0.so.0";

    decltype(&TTF_Init) Init;
    decltype(&TTF_Quit) Quit;
    decltype(&TTF_OpenFont) OpenFont;
    decltype(&TTF_CloseFont) CloseFont;
    decltype(&TTF_SetFontOutline) SetFontOutline;
    decltype(&TTF_SetFontWrappedAlign) SetFontWrappedAlign;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped;
    decltype(&TTF_SizeUTF8) SizeUTF8;
    decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32;

    bool Fill(SharedLibrary& library);
};

/// Opens the library on the first call; null, said once in the log, when it or one of its functions is
/// missing.
const FontLibrary* Fonts();
/// Opens it quietly, on any thread (the window driver does so before its renderer is made).
void LoadFonts();

}  // namespace engine

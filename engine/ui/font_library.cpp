/*
 * Looks up SDL2_ttf functions by symbol name and gives callers one shared table of them through
 * the library template.
 */
#include "engine/ui/font_library.h"

#include "engine/resources/shared_library.h"

namespace engine {

// Lookups are chained, so the first missing symbol skips the rest and returns false; a new
// function needs both a field and a lookup here.
bool FontLibrary::Fill(SharedLibrary& library) {
    return library.Find("TTF_Init", Init) && library.Find("TTF_Quit", Quit) &&
           library.Find("TTF_OpenFont", OpenFont) && library.Find("TTF_CloseFont", CloseFont) &&
           library.Find("TTF_SetFontOutline", SetFontOutline) &&
           library.Find("TTF_SetFontWrappedAlign", SetFontWrappedAlign) &&
           library.Find("TTF_RenderUTF8_Blended_Wrapped", RenderUTF8_Blended_Wrapped) &&
           library.Find("TTF_SizeUTF8", SizeUTF8) && library.Find("TTF_GlyphIsProvided32", GlyphIsProvided32);
}

const FontLibrary* Fonts() {
    return LibraryTable<FontLibrary>::Get("no text");
}

void LoadFonts() {
    LibraryTable<FontLibrary>::Load();
}

}  // namespace engine

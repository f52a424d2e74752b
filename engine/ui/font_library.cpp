#include "engine/ui/font_library.h"

#include <optional>

#include "engine/log/debug_log.h"
#include "engine/resources/shared_library.h"

namespace engine {

const FontLibrary* Fonts() {
    static const std::optional<FontLibrary> fonts = []() -> std::optional<FontLibrary> {
        SharedLibrary library(FontLibrary::kFile);
        FontLibrary ttf{};
        if (library.Find("TTF_Init", ttf.Init) && library.Find("TTF_Quit", ttf.Quit) &&
            library.Find("TTF_OpenFont", ttf.OpenFont) && library.Find("TTF_CloseFont", ttf.CloseFont) &&
            library.Find("TTF_SetFontOutline", ttf.SetFontOutline) &&
            library.Find("TTF_SetFontWrappedAlign", ttf.SetFontWrappedAlign) &&
            library.Find("TTF_RenderUTF8_Blended_Wrapped", ttf.RenderUTF8_Blended_Wrapped) &&
            library.Find("TTF_SizeUTF8", ttf.SizeUTF8))
            return ttf;
        Debug::LogError("no text: " + library.error());
        return std::nullopt;
    }();
    return fonts ? &*fonts : nullptr;
}

}  // namespace engine

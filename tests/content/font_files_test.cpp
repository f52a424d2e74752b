// The fonts the UI names ship in the content and open: the game reads no system font path.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "core/ui_factory.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"

TEST(FontFiles, TheDefaultAndTheDisplayFontOpenFromTheContent) {
    ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true) << TTF_GetError();
    for (std::string path :
         {std::string(engine::Text::kDefaultFont), std::string(pinwood::UiFactory::kDisplayFont)}) {
        std::string file = (engine::Resources::root() / (path + ".ttf")).string();
        TTF_Font* font = TTF_OpenFont(file.c_str(), 32);
        EXPECT_TRUE(font) << file << ": " << TTF_GetError();
        if (font) TTF_CloseFont(font);
    }
}

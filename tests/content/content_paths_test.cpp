#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/resources/resources.h"
#include "tests/content/content_names.h"

namespace {

bool Exists(const std::string& name, std::string_view extension) {
    const std::array<std::string_view, 1> extensions = {extension};
    return engine::Resources::Resolve(name, extensions).has_value();
}

// Every name resolves through the same lookup the game uses, with the extension its loader asks for.
void ExpectAll(const std::vector<std::string>& names, std::string_view extension) {
    for (const std::string& name : names)
        EXPECT_TRUE(Exists(name, extension)) << name << extension << " is missing";
}

}  // namespace

// Effects are short WAVs decoded whole; music is Ogg Vorbis, streamed while it plays. A music WAV beside
// its Ogg (left by an older build) would be found first and read whole.
TEST(ContentPaths, EverySoundExists) {
    for (const std::string& name : content_names::Sounds()) {
        bool music = content_names::IsMusic(name);
        EXPECT_TRUE(Exists(name, music ? ".ogg" : ".wav")) << name << " is missing";
        if (music) {
            EXPECT_FALSE(Exists(name, ".wav")) << name << " is also a WAV";
        }
    }
}

TEST(ContentPaths, EveryPictureExists) {
    ExpectAll(content_names::Pictures(), ".png");
}

TEST(ContentPaths, EverySkeletonExists) {
    ExpectAll(content_names::Skeletons(), ".json");
}

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/resources/resources.h"
#include "tests/content/content_names.h"

namespace {

// Every name resolves through the same lookup the game uses, with the extension its loader asks for.
void ExpectAll(const std::vector<std::string>& names, std::string_view extension) {
    const std::array<std::string_view, 1> extensions = {extension};
    for (const std::string& name : names)
        EXPECT_TRUE(engine::Resources::Resolve(name, extensions).has_value())
            << name << extension << " is missing";
}

}  // namespace

TEST(ContentPaths, EverySoundExists) {
    ExpectAll(content_names::Sounds(), ".wav");
}

TEST(ContentPaths, EveryPictureExists) {
    ExpectAll(content_names::Pictures(), ".png");
}

TEST(ContentPaths, EverySkeletonExists) {
    ExpectAll(content_names::Skeletons(), ".json");
}

/*
 * Loads a small text type through ResourcesCache from a temporary root and checks a hit, a
 * repeated hit and a miss. The resource root and cache are shared static state, so the test clears
 * the cache and restores the old root at the end.
 */
#include "core/resources_cache.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace {

// A loadable type of our own: the text of a ".note" file.
struct Note {
    static constexpr std::array<std::string_view, 1> kExtensions{".note"};
    static std::shared_ptr<Note> LoadFromFile(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return std::make_shared<Note>(Note{text.str()});
    }
    std::string text;
};

TEST(ResourcesCache, LoadsByPathAndGivesNothingForAMissingOne) {
    testsupport::TempDir dir;
    std::filesystem::path root(dir.path());
    auto previous = engine::Resources::root();
    engine::Resources::SetRoot(root);
    engine::Resources::ClearCache();
    std::filesystem::create_directories(root / "Shops/Hats");
    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(root / "Shops/Hats/3.note") << "hat three";

    auto note = pinwood::ResourcesCache::Load<Note>("Shops/Hats/3");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "hat three");
    // Comparing shared pointers compares addresses: the second load must return the same object,
    // not an equal copy.
    EXPECT_EQ(pinwood::ResourcesCache::Load<Note>("Shops/Hats/3"), note);
    EXPECT_FALSE(pinwood::ResourcesCache::Load<Note>("Shops/Hats/4"));

    engine::Resources::ClearCache();
    engine::Resources::SetRoot(previous);
}

}  // namespace

// Pictures are checked by the size their header declares before anything is decoded, and a file that
// failed is remembered: it is read and reported once, not at every use.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/debug_log.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace {

// A PNG signature and header chunk declaring `width` x `height`, and nothing after it.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {width, height})
        for (int shift : {24, 16, 8, 0})
            bytes += static_cast<char>((v >> shift) & 0xff);
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

class TextureLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        content_ = Resources::root();
        std::filesystem::create_directories(dir.File("Board"));
        std::filesystem::copy_file(content_ / "Board/slot.png", dir.File("Board/slot.png"));
        Resources::SetRoot(dir.path());
    }
    void TearDown() override { Resources::SetRoot(content_); }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.File(name), std::ios::binary) << bytes;
    }
    testsupport::TempDir dir;

  private:
    std::filesystem::path content_;
};

TEST_F(TextureLoad, RefusesWhatItCannotAffordOnceAndRemembers) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"Board/huge", PngHeader(60000, 60000), "declares 60000x60000 pixels"},
        {"Board/tall", PngHeader(16, Texture::kMaxSide + 1), "more than 4096 a side"},
        {"Board/empty", PngHeader(0, 0), "declares 0x0 pixels"},
        {"Board/jpeg", "\xff\xd8\xff\xe0 not a png at all", "not a PNG"},
        {"Board/short", "\x89PNG", "not a PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(std::string(c.name) + ".png", c.bytes);
        MemoryLog log;
        for (int use = 0; use < 3; ++use)
            EXPECT_FALSE(Resources::Load<Texture>(c.name));
        Resources::UnloadUnusedAssets();  // a level change: the failure stays remembered
        EXPECT_FALSE(Resources::Load<Texture>(c.name));
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << "reported once";
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }
    auto slot = Resources::Load<Texture>("Board/slot");
    ASSERT_TRUE(slot) << "a sound picture still loads";
    EXPECT_GT(slot->width(), 0);

    // A mended file is read again once the cache is cleared.
    std::filesystem::copy_file(dir.File("Board/slot.png"), dir.File("Board/huge.png"),
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_FALSE(Resources::Load<Texture>("Board/huge"));
    Resources::ClearCache();
    EXPECT_TRUE(Resources::Load<Texture>("Board/huge"));
}

}  // namespace

// A settings file's numbers are read as the file's own doubles: one beyond a float gives the default and a
// warning, never an endless value.

#include "services/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/debug_log.h"
#include "engine/resources/resources.h"
#include "tests/support/temp_dir.h"

TEST(SettingsFile, NumbersBeyondAFloatGiveTheDefault) {
    struct Case {
        const char* json;
        float read;
        bool warned;
    };
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.File("Settings"));
    auto content = engine::Resources::root();
    engine::Resources::SetRoot(dir.path());
    for (const Case& c : {Case{"2.5", 2.5f, false}, Case{"1e300", 5, true}, Case{"-1e300", 5, true},
                          Case{"3.4e38", 3.4e38f, false}, Case{"\"long\"", 5, true}}) {
        SCOPED_TRACE(c.json);
        std::ofstream(dir.File("Settings/Test.json")) << R"({"videoSeconds": )" << c.json << "}";
        engine::MemoryLog log;
        EXPECT_EQ(pinwood::SettingsFile("Test").Float("videoSeconds", 5), c.read);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1 : 0);
    }
    engine::Resources::SetRoot(content);
}

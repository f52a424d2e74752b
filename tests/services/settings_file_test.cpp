#include "services/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log/debug_log.h"
#include "engine/resources/resources.h"
#include "platform/ads/ad_behaviour.h"
#include "tests/support/temp_dir.h"

namespace servicestest {
namespace {

using engine::LogLevel;

class SettingsFileTest : public testing::Test {
  protected:
    SettingsFileTest() : content(engine::Resources::root()) {
        std::filesystem::create_directories(dir.path() + "/Settings");
        engine::Resources::SetRoot(dir.path());
        engine::Debug::SetStderrEnabled(false);
    }
    ~SettingsFileTest() override {
        engine::Resources::SetRoot(content);
        engine::Debug::SetStderrEnabled(true);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() + "/Settings/" + name + ".json") << text;
    }

    std::filesystem::path content;
    testsupport::TempDir dir;
    engine::MemoryLog log;
};

TEST_F(SettingsFileTest, FieldsOfTheRightTypeAreRead) {
    Write("Good", R"({"unit": "u-1", "debug": true, "seconds": 3.5})");
    pinwood::SettingsFile file("Good");
    EXPECT_EQ(file.String("unit"), "u-1");
    EXPECT_TRUE(file.Bool("debug"));
    EXPECT_FLOAT_EQ(file.Float("seconds", 5), 3.5f);
    EXPECT_EQ(file.String("absent", "fallback"), "fallback");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SettingsFileTest, AWrongTypeKeepsTheDefaultAndNamesTheField) {
    Write("Mixed", R"({"unit": 7, "debug": "yes", "seconds": "long"})");
    pinwood::SettingsFile file("Mixed");
    EXPECT_EQ(file.String("unit", "keep"), "keep");
    EXPECT_FALSE(file.Bool("debug"));
    EXPECT_FLOAT_EQ(file.Float("seconds", 5), 5);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Settings/Mixed.json: \"unit\" is not a string"));
}

TEST_F(SettingsFileTest, AMissingOrBrokenFileIsAnErrorAndEverythingDefaults) {
    Write("Broken", R"({"unit": "u-1")");
    Write("List", R"(["unit"])");
    for (const char* name : {"Missing", "Broken", "List"}) {
        pinwood::SettingsFile file(name);
        EXPECT_EQ(file.String("unit", "default"), "default") << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Settings/") + name + ".json")) << name;
    }
}

// Numbers are read as the file's own doubles: one beyond a float gives the default and a warning, never an
// endless value.
TEST_F(SettingsFileTest, ANumberBeyondAFloatKeepsTheDefault) {
    struct Case {
        const char* json;
        float read;
        bool warned;
    };
    for (const Case& c : {Case{"2.5", 2.5f, false}, Case{"1e300", 5, true}, Case{"-1e300", 5, true},
                          Case{"3.4e38", 3.4e38f, false}}) {
        SCOPED_TRACE(c.json);
        Write("Number", std::string(R"({"seconds": )") + c.json + "}");
        log.entries.clear();
        EXPECT_EQ(pinwood::SettingsFile("Number").Float("seconds", 5), c.read);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1 : 0);
    }
}

TEST(AdBehaviourTest, ParsesEveryBehaviourAndRefusesTheRest) {
    using Kind = platform::AdBehaviour::Kind;
    struct Case {
        const char* text;
        std::optional<platform::AdBehaviour> parsed;
    };
    const Case cases[] = {
        {"fill", platform::AdBehaviour{Kind::Fill}},
        {"skip", platform::AdBehaviour{Kind::Skip}},
        {"nofill", platform::AdBehaviour{Kind::NoFill}},
        {"late", platform::AdBehaviour{Kind::Late}},
        {"hang", platform::AdBehaviour{Kind::Hang}},
        {"fail:0", platform::AdBehaviour{Kind::Fail, 0}},
        {"fail:12", platform::AdBehaviour{Kind::Fail, 12}},
        {"fail:", std::nullopt},
        {"fail:-1", std::nullopt},
        {"fail:3x", std::nullopt},
        {"fail:99999999999", std::nullopt},
        {"reward", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::AdBehaviour::Parse(c.text), c.parsed) << c.text;
        if (c.parsed) {
            EXPECT_EQ(c.parsed->ToString(), c.text);
        }
    }
}

}  // namespace
}  // namespace servicestest

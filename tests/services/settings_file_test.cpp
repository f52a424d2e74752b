/*
 * Checks that typed reads of a settings file fall back to the caller's default, with a log entry,
 * whenever the file or a field cannot be used, and that ad behaviours survive a round trip through
 * text. The fixture points the resource root at a temporary folder, Write puts a JSON file under
 * its Settings folder, and SettingsFile finds it there by bare name. Results are judged by the
 * value returned together with what the fixture's MemoryLog caught.
 */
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
    // The old root is saved in the initializer list, before the body replaces it.
    SettingsFileTest() : content(engine::Resources::root()) {
        // An ofstream does not create folders, so Settings must exist before the first Write.
        std::filesystem::create_directories(dir.path() + "/Settings");
        engine::Resources::SetRoot(dir.path());
        engine::Debug::SetStderrEnabled(false);
    }
    // The body runs before the members are destroyed, so the root has moved back before the
    // temporary folder goes away.
    ~SettingsFileTest() override {
        engine::Resources::SetRoot(content);
        engine::Debug::SetStderrEnabled(true);
    }
    // Takes the name without folder or extension, as SettingsFile does, and replaces any earlier
    // file of that name.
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
    // The arguments after the name are the default 5 and the range 1 to 120; 3.5 lies inside and
    // is returned.
    EXPECT_FLOAT_EQ(file.Float("seconds", 5, 1, 120), 3.5f);
    // A field that is simply absent gives the fallback silently, as the empty log below confirms.
    EXPECT_EQ(file.String("absent", "fallback"), "fallback");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SettingsFileTest, AWrongTypeKeepsTheDefaultAndNamesTheField) {
    Write("Mixed", R"({"unit": 7, "debug": "yes", "seconds": "long"})");
    pinwood::SettingsFile file("Mixed");
    EXPECT_EQ(file.String("unit", "keep"), "keep");
    EXPECT_FALSE(file.Bool("debug"));
    EXPECT_FLOAT_EQ(file.Float("seconds", 5, 1, 120), 5);
    // One warning for each of the three mistyped fields.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Settings/Mixed.json: \"unit\" is not a string"));
}

TEST_F(SettingsFileTest, AMissingOrBrokenFileIsAnErrorAndEverythingDefaults) {
    // Broken lacks its closing brace, List is valid JSON but not an object, and Missing is never
    // written. All three must log an error naming the file.
    Write("Broken", R"({"unit": "u-1")");
    Write("List", R"(["unit"])");
    for (const char* name : {"Missing", "Broken", "List"}) {
        pinwood::SettingsFile file(name);
        EXPECT_EQ(file.String("unit", "default"), "default") << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Settings/") + name + ".json")) << name;
    }
}

// Every field has a range: a number outside it (or beyond a float, read as the file's own double) and a
// string longer than its field takes keep the default with a warning, never an endless or a paying-at-once
// value.
TEST_F(SettingsFileTest, AValueOutsideItsRangeKeepsTheDefault) {
    struct Case {
        const char* json;
        float read;
        bool warned;
    };
    // Both ends of the range are allowed, so 1 and 120 pass without a warning while 0.5 gives 5.
    // 1e300 fits a double but not a float, so it has to be refused before any narrowing.
    for (const Case& c :
         {Case{"2.5", 2.5f, false}, Case{"1", 1, false}, Case{"120", 120, false}, Case{"-5", 5, true},
          Case{"0.5", 5, true}, Case{"1e9", 5, true}, Case{"1e300", 5, true}, Case{"-1e300", 5, true}}) {
        SCOPED_TRACE(c.json);
        Write("Number", std::string(R"({"seconds": )") + c.json + "}");
        // The log lasts for the whole test, so it is emptied to count the warnings of this case
        // alone.
        log.entries.clear();
        EXPECT_EQ(pinwood::SettingsFile("Number").Float("seconds", 5, 1, 120), c.read);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1 : 0);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "outside 1 to 120; using the default"), c.warned);
    }
    // 300 characters, over the limit of 256; the value is replaced by the default, not cut short.
    Write("Long", R"({"unit": ")" + std::string(300, 'u') + R"("})");
    log.entries.clear();
    EXPECT_EQ(pinwood::SettingsFile("Long").String("unit", "short"), "short");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"unit\" is longer than 256 characters"));
}

TEST(AdBehaviourTest, ParsesEveryBehaviourAndRefusesTheRest) {
    using Kind = platform::AdBehaviour::Kind;
    // An empty parsed means that Parse must refuse the text.
    struct Case {
        const char* text;
        std::optional<platform::AdBehaviour> parsed;
    };
    // The number after "fail:" must be whole, not negative and within range: a missing number, a
    // sign, a trailing letter and a value too big for a 32-bit int are all refused.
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
            // Accepted texts must come back unchanged, so "fail:12" keeps its number through Parse
            // and ToString.
            EXPECT_EQ(c.parsed->ToString(), c.text);
        }
    }
}

}  // namespace
}  // namespace servicestest

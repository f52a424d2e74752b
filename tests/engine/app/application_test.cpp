/*
 * Exercises Application's process-wide settings: frame rate, headless and quit flags, the data
 * directory, opening addresses and network reachability. Since that state is static, the fixture
 * resets it before and after each test, and environment variables are changed through a guard that
 * restores them. The directory test works beneath a temporary folder, and the opener test puts its
 * own script on PATH, so neither touches the user's files or browser.
 */
#include "engine/app/application.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "engine/log/debug_log.h"
#include "tests/support/temp_dir.h"

using engine::Application;
using engine::LogLevel;
using engine::MemoryLog;
using engine::NetworkReachability;

namespace {

// Sets an environment variable for the life of the object and puts the old value back afterwards.
class ScopedEnv {
  public:
    // An empty optional removes the variable, whereas an empty string sets it to nothing; the data
    // path test needs both. The old value is copied at once because the text getenv points to may
    // change when the variable is set.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // Guards end in reverse order of creation, so nested ones for the same variable would unwind
    // correctly.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    // Empty when the variable did not exist before, in which case the destructor removes it again.
    std::optional<std::string> old_;
};

class ApplicationTest : public testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

}  // namespace

TEST_F(ApplicationTest, StartsWithItsDefaults) {
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_FALSE(Application::isHeadless());
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::lastOpenedURL(), "");
    Application::SetTargetFrameRate(30);
    Application::SetHeadless(true);
    // Quitting raises a request flag and returns, so the checks below still run.
    Application::Quit();
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_TRUE(Application::isHeadless());
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(ApplicationTest, PersistentDataPathFollowsTheEnvironmentAndIsCreated) {
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::string expected;
    };
    // XDG_DATA_HOME counts only when it holds an absolute path. Unset, empty or relative, it gives
    // way to .local/share under HOME. In both cases "pinwood" is added as the last part.
    const Case cases[] = {
        {"XDG_DATA_HOME set", dir.File("xdg"), dir.File("xdg") + "/pinwood"},
        {"XDG_DATA_HOME unset", std::nullopt, dir.File("home") + "/.local/share/pinwood"},
        {"XDG_DATA_HOME empty", std::string(), dir.File("home") + "/.local/share/pinwood"},
        {"XDG_DATA_HOME relative", std::string("relative/dir"), dir.File("home") + "/.local/share/pinwood"},
    };
    // HOME lies inside the temporary folder, so the fallback cases create their directories there.
    ScopedEnv home("HOME", dir.File("home"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        // The variable changes between passes while the process stays the same, so the path has to
        // be worked out anew on each one and not remembered from the first.
        EXPECT_EQ(Application::persistentDataPath(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    // Shows that the relative value was not created under the working directory either.
    EXPECT_FALSE(std::filesystem::exists("relative"));

    // A path set explicitly is used exactly as given, without "pinwood", and its missing parent
    // folders are created too.
    Application::SetPersistentDataPath(dir.File("chosen/data"));
    EXPECT_EQ(Application::persistentDataPath(), dir.File("chosen/data"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("chosen/data")));
}

TEST_F(ApplicationTest, OpenURLAcceptsOnlyWebAndMailAddresses) {
    Application::SetHeadless(true);
    struct Case {
        const char* url;
        bool accepted;
        const char* logged = nullptr;  ///< as the log line shows it, when not as given
    };
    // The scheme is matched without regard to case, and a string with no scheme is refused. What
    // follows the question mark is replaced by *** in the log, while lastOpenedURL keeps the full
    // address.
    const Case cases[] = {
        {"https://example.com/page?a=1&b=2", true, "https://example.com/page?***"},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:support@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"", false},
        {"example.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        MemoryLog log;
        EXPECT_EQ(Application::OpenURL(c.url), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(Application::lastOpenedURL(), c.url);
            EXPECT_TRUE(log.Contains(LogLevel::Info, c.logged ? c.logged : c.url));
            // Applies only to the case with a separate logged form; for the others the null
            // pointer makes the condition false before the log is searched.
            EXPECT_FALSE(c.logged && log.Contains(LogLevel::Info, c.url)) << "the query is masked";
        } else {
            // The accepted cases come first in the table, so lastOpenedURL already holds an
            // earlier address when a refused one is compared with it.
            EXPECT_NE(Application::lastOpenedURL(), c.url);
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));
        }
    }
}

TEST_F(ApplicationTest, OpenURLPassesTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in opener on PATH records the arguments it was given.
    testsupport::TempDir dir;
    const std::string out = dir.File("args.txt");
    const std::string script = dir.File("xdg-open");
    {
        std::ofstream file(script);
        // The script prints the argument count and the first argument on two lines, as printf
        // repeats its format. It writes to a .part file and renames it, so once args.txt exists it
        // is complete.
        file << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << ".part'\nmv '" << out << ".part' '"
             << out << "'\n";
    }
    // The inner block has closed the stream by now, so the script is fully written before it can
    // be run.
    chmod(script.c_str(), 0755);
    // The folder goes in front so this xdg-open is found first; the old PATH stays because the
    // script itself needs mv.
    ScopedEnv path("PATH", dir.path() + ":" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin"));

    // Holds a space, a semicolon, a command substitution and both kinds of quote, each of which a
    // shell would act on.
    const std::string url = "https://example.com/a b;touch " + dir.File("pwned") + "&x=$(id)'\"";
    ASSERT_TRUE(Application::OpenURL(url));
    // OpenURL does not wait for the opener, so the test looks for its file up to 500 times, 10 ms
    // apart: about 5 s at the most.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(out);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A count of 1 proves that the space did not split the address, and the second line that no
    // character was changed.
    EXPECT_EQ(text, "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
}

TEST_F(ApplicationTest, ReachabilityOverrideWinsUntilCleared) {
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetReachabilityOverride(std::nullopt);
    // Without the override the answer comes from this machine's interfaces; it must be one of the two.
    auto checked = Application::internetReachability();
    EXPECT_TRUE(checked == NetworkReachability::NotReachable ||
                checked == NetworkReachability::ReachableViaLocalAreaNetwork);
}

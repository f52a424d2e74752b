/*
 * Turns the argument words into an Options value by looking each one up in a static table whose
 * callbacks check a value and store it. The usage line and the help text are built from the same
 * table, so an entry added there is parsed and listed together. Parsing stops at the first word it
 * cannot accept and hands back a reason with default options; the check that spans two options
 * comes after the loop. Nothing here prints or exits: the caller acts on the outcome.
 */
#include "app/command_line.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/log/debug_log.h"
#include "platform/http/http_client.h"

namespace pinwood {

namespace {

// One option: its name, the word for its value (empty for a switch), what it does, and how its value is
// taken (false, with the reason, when the value is malformed).
struct OptionSpec {
    // The views do not own their text, so they must point at string literals or other storage that
    // outlives the table.
    std::string_view name, value, help;
    // Null for --help and --version, which Parse answers before it looks anything up. Any other
    // entry needs a callback, since calling an empty std::function throws.
    std::function<bool(Options&, const std::string&, std::string&)> take;
};

// Writes `seed` only on success, so a refused text leaves the caller's value as it was.
bool ParseSeed(const std::string& text, uint32_t& seed) {
    // Digits only and within 32 bits: strtoul would take "-1" and a wider number would wrap.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // Ten digits at most get this far, so the largest value is 9999999999 and stoull cannot throw.
    // "4294967296" has ten digits as well, passes the length test and is turned away by the next
    // line.
    unsigned long long n = std::stoull(text);
    if (n > std::numeric_limits<uint32_t>::max()) return false;
    seed = static_cast<uint32_t>(n);
    return true;
}

// Built on the first call and then shared by parsing, usage and help. The order of the entries is
// the order in which the player sees them listed.
const std::vector<OptionSpec>& Specs() {
    static const std::vector<OptionSpec> specs = {
        {"--help", "", "print this help and exit", nullptr},
        {"--version", "", "print the name and version and exit", nullptr},
        {"--headless", "", "run without a window on a virtual clock (needs --script)",
         [](Options& o, const std::string&, std::string&) { return o.headless = true; }},
        {"--script", "FILE", "the automation script a headless run plays (docs/automation.md)",
         [](Options& o, const std::string& v, std::string&) {
             o.script = v;
             return true;
         }},
        {"--trace", "FILE", "write what happens as JSON lines to FILE",
         [](Options& o, const std::string& v, std::string&) {
             o.trace = v;
             return true;
         }},
        {"--data-dir", "DIR", "keep progress and downloads in DIR instead of the player's data folder",
         [](Options& o, const std::string& v, std::string& why) {
             // An empty folder would quietly mean the player's real one.
             if (v.empty()) why = "needs a folder, not an empty word";
             // Stored even when empty, which does no harm: the false return makes Parse drop these
             // options and return fresh ones.
             o.dataDir = v;
             return !v.empty();
         }},
        {"--content", "DIR", "read the game's content from DIR",
         [](Options& o, const std::string& v, std::string&) {
             o.content = v;
             return true;
         }},
        {"--levels", "DIR", "play the boards of DIR (Level_N.json) instead of the eighty levels",
         [](Options& o, const std::string& v, std::string&) {
             o.levels = v;
             return true;
         }},
        {"--workshop", "DIR", "open on the workshop, keeping the player's own boards in DIR",
         [](Options& o, const std::string& v, std::string& why) {
             // Refused because main takes an empty `workshop` to mean that the option was not
             // given, and would open the game as usual.
             if (v.empty()) why = "needs a folder, not an empty word";
             o.workshop = v;
             return !v.empty();
         }},
        {"--seed", "N", "the random seed, 0 to 4294967295",
         [](Options& o, const std::string& v, std::string& why) {
             if (ParseSeed(v, o.seed)) return true;
             why = "needs a whole number from 0 to 4294967295";
             return false;
         }},
        {"--unlock-all", "", "for testers: every level can be played",
         [](Options& o, const std::string&, std::string&) { return o.unlockAll = true; }},
        {"--tester", "", "for testers: the V key asks for a rewarded video",
         [](Options& o, const std::string&, std::string&) { return o.tester = true; }},
        {"--ads", "BEHAVIOUR",
         "how the simulated video networks answer: fill, skip, nofill, fail:N, late or hang",
         [](Options& o, const std::string& v, std::string& why) {
             // The assignment inside the condition is intended: the parsed behaviour goes into the
             // optional, and the test then asks whether it holds one.
             if ((o.ads = platform::AdBehaviour::Parse(v))) return true;
             why = "needs fill, skip, nofill, fail:N, late or hang";
             return false;
         }},
        {"--remote-config", "URL|FILE", "where the remote values come from",
         [](Options& o, const std::string& v, std::string&) {
             o.cloud.remoteConfig = v;
             return true;
         }},
        {"--collector", "URL", "post analytics events to this http(s) address",
         [](Options& o, const std::string& v, std::string& why) {
             // Checked while parsing so that a wrong address stops the launch with a message.
             // --remote-config has no such check, as its value may also be a file.
             if (!platform::HttpClient::IsHttpAddress(v)) {
                 why = "needs an http or https address";
                 return false;
             }
             o.cloud.collector = v;
             return true;
         }},
        {"--cloud-deps", "available|unavailable", "what the cloud suite's dependency check finds",
         [](Options& o, const std::string& v, std::string& why) {
             auto parsed = platform::CloudOptions::ParseDependencies(v);
             if (!parsed) why = "needs available or unavailable";
             // An unknown word leaves the earlier dependency setting in place and is reported
             // through the false return.
             if (parsed) o.cloud.dependencies = *parsed;
             return parsed.has_value();
         }},
        {"--renderer", "auto|opengl|software", "which of SDL's renderers the window uses",
         [](Options& o, const std::string& v, std::string&) {
             // A driver name we do not know is no reason not to start: SDL chooses, and the log says so.
             if (auto choice = engine::ParseRendererChoice(v))
                 o.renderer = *choice;
             else
                 engine::Debug::LogWarning("--renderer '" + v +
                                           "' is not auto, opengl or software: SDL chooses");
             return true;
         }},
        {"--demo", "", "show the engine's showcase scene instead of the game",
         [](Options& o, const std::string&, std::string&) { return o.demo = true; }},
    };
    return specs;
}

}  // namespace

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    Result result;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Answered as soon as it is reached, so `--headless --help` prints the help although the
        // script is missing. A bad word before it is still refused first, and in `--trace --help`
        // the second word is the trace's file name.
        if (arg == "--help") return {Outcome::Help, {}, {}};
        if (arg == "--version") return {Outcome::Version, {}, {}};
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& s : Specs())
            if (s.name == arg) spec = &s;
        // Names must match whole: `--seed=5` is unknown, as the value has to be a word of its own.
        if (!spec) return {Outcome::Refused, {}, "unknown option '" + std::string(arg) + "'"};
        std::string value, why;
        if (!spec->value.empty()) {
            // The next word is taken as the value whatever it looks like. `--trace --seed 5` names
            // the trace file "--seed" and then refuses "5" as an unknown option.
            if (i + 1 >= argc)
                return {Outcome::Refused, {}, std::string(arg) + " needs " + std::string(spec->value)};
            value = argv[++i];
        }
        // A repeated option runs its callback again on the same options, so `--seed 1 --seed 2`
        // leaves 2.
        if (!spec->take(result.options, value, why))
            return {Outcome::Refused, {}, std::string(arg) + " '" + value + "' " + why};
    }
    // Tested after the loop because the two options may come in either order. `--script` with an
    // empty word counts as missing too.
    if (result.options.headless && result.options.script.empty())
        return {Outcome::Refused, {}, "--headless needs --script FILE"};
    return result;
}

// "--name VALUE", or "--name" for a switch. Appended piece by piece: GCC 12 at -O3 misreads `" " + string`
// chains of string views as overlapping copies.
static std::string Spelled(const OptionSpec& s) {
    std::string spelled(s.name);
    if (!s.value.empty()) {
        spelled += ' ';
        spelled += s.value;
    }
    return spelled;
}

std::string CommandLine::Usage() {
    std::string usage = "usage: screwgame";
    for (const OptionSpec& s : Specs()) {
        usage += " [";
        usage += Spelled(s);
        usage += ']';
    }
    return usage;
}

std::string CommandLine::Help() {
    std::string help =
        Usage() +
        "\n\nA puzzle of wooden planks hanging from screws: raise a screw, drive it into a free "
        "slot, and watch what no screw holds fall.\n\nOptions:\n";
    // A first pass finds the longest spelling, so that the second can line up the descriptions.
    size_t width = 0;
    for (const OptionSpec& s : Specs())
        width = std::max(width, Spelled(s).size());
    for (const OptionSpec& s : Specs()) {
        std::string line = "  " + Spelled(s);
        // Two spaces of indent, the longest name and two spaces of gap. The longest is
        // `--cloud-deps available|unavailable` with 34 characters, so each description starts
        // after 38. As `width` is the maximum, resize pads and cannot cut a name.
        line.resize(width + 4, ' ');
        line += s.help;
        help += line;
        help += '\n';
    }
    return help;
}

std::string CommandLine::Version() {
    return std::string("Pinwood ") + PW_VERSION;
}

}  // namespace pinwood

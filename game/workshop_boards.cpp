/*
 * Keeps numbered boards on disk, each as a JSON file that is either finished or, under drafts, a
 * draft. No board is held in memory between calls: Read turns a number into a name, a verdict and
 * perhaps a parsed level, and List, Duplicate, Open and Export build on it. New boards take a
 * number from FreeNumber and reach the disk through Save, which also drops the board's other copy.
 * Failures come back as an empty result or false with a reason in `why`, or as a line in Import's
 * refused list.
 */
#include "game/workshop_boards.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/section_settings.h"
#include "engine/log/debug_log.h"
#include "game/level_parser.h"

namespace pinwood {

namespace {

using nlohmann::json;

// More than the parser takes, so an oversized file is read only this far and then refused by it.
constexpr std::streamsize kReadLimit = (1 << 18) + 1;
constexpr size_t kMaxNameChars = 32;

// Gives nothing only when the file cannot be opened. The buffer starts at the full 262145 bytes
// and is cut to what was read, so a 900-byte file gives 900 characters.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<size_t>(kReadLimit), '\0');
    in.read(text.data(), kReadLimit);
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

// The board's own name when it has a short printable one, else "BOARD n".
std::string NameOf(const std::string& text, int n) {
    // With exceptions off, bad JSON gives a discarded value that is not an object, so a damaged
    // file still gets a "BOARD n" name.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_object()) {
        auto it = doc.find("name");
        if (it != doc.end() && it->is_string()) {
            std::string name = it->get<std::string>();
            // The length is in bytes and the loop admits ASCII from space to tilde, so a name with
            // an accented letter falls back to the number.
            bool printable = !name.empty() && name.size() <= kMaxNameChars;
            for (char c : name)
                printable = printable && c >= ' ' && c <= '~';
            if (printable) return name;
        }
    }
    std::string fallback = "BOARD ";
    fallback += std::to_string(n);
    return fallback;
}

// The parser's verdict on `text`: the level, or nothing with its first error line (the file's name, which
// leads it, taken off) in `fault`. The line still goes to the log as well.
std::optional<LevelData> Parse(const std::string& text, const std::filesystem::path& file, int n,
                               LevelParser::Accept accept, std::string& fault) {
    std::optional<LevelData> level;
    {
        // Listens for this block alone. The caller passes `fault` in empty, and the first error
        // fills it, so later ones are ignored.
        engine::LogSinkConnection listen =
            engine::Debug::AddSink([&fault](engine::LogLevel level, std::string_view line) {
                if (level == engine::LogLevel::Error && fault.empty()) fault = line;
            });
        level = LevelParser::Parse(text, file.string(), n, accept);
    }
    std::string prefix = file.string() + ": ";
    if (fault.rfind(prefix, 0) == 0) fault.erase(0, prefix.size());
    if (!level && fault.empty()) fault = "not a board";
    return level;
}

// A board's file as the workshop writes it: the game's default win clip, whatever the file named.
json Kept(const std::string& text) {
    // Spacing and key order do not survive parsing, so Import can compare two boards by content.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_object()) doc.erase("clip_win_normal");
    return doc;
}

}  // namespace

std::filesystem::path WorkshopBoards::File(int n) const {
    std::string base = "Level_";
    base += std::to_string(n);
    base += ".json";
    return folder_ / base;
}

std::filesystem::path WorkshopBoards::DraftFile(int n) const {
    return folder_ / "drafts" / File(n).filename();
}

// A finished file hides a draft of the same number. An empty result means neither file exists; a
// bad file still gives a Board, with a damaged verdict and no level, so the list can show it.
std::optional<WorkshopBoards::Board> WorkshopBoards::Read(int n) const {
    std::filesystem::path file = File(n);
    std::error_code ec;
    Board board;
    board.number = n;
    if (!std::filesystem::is_regular_file(file, ec)) {
        file = DraftFile(n);
        if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
        board.draft = true;
    }
    std::optional<std::string> text = ReadText(file);
    if (!text) {
        engine::Debug::LogError(file.string() + ": cannot be read");
        board.name = NameOf("", n);
        board.verdict = "damaged: cannot be read";
        return board;
    }
    board.name = NameOf(*text, n);
    // The parser's one error line is the reason shown; the row already says which board it is.
    std::string fault;
    auto accept = board.draft ? LevelParser::Accept::Draft : LevelParser::Accept::Level;
    board.level = Parse(*text, file, n, accept, fault);
    board.sound = board.level && !board.draft;
    if (!board.level)
        board.verdict = "damaged: " + fault;
    else
        board.verdict = board.draft ? "draft: no solution yet" : "sound, not checked yet";
    return board;
}

std::vector<WorkshopBoards::Board> WorkshopBoards::List() const {
    std::vector<Board> boards;
    for (int n = 1; n <= SectionSettings::TotalLevel; ++n)
        if (std::optional<Board> board = Read(n)) boards.push_back(std::move(*board));
    return boards;
}

// The plank's holes lie exactly on slots 0 and 1, where the two screws start, so those positions
// must change together. The solution moves screw 0 to slot 2 and screw 1 to slot 3, both above the
// plank. In these braces a list made up only of string-led pairs becomes an object; other lists
// become arrays.
std::string WorkshopBoards::StarterText(const std::string& name) {
    json plank = {{"outline", {{-1.52, 0.85}, {-1.52, 0.35}, {1.52, 0.35}, {1.52, 0.85}}},
                  {"holes", {{-1.2, 0.6}, {1.2, 0.6}}},
                  {"layer", 0},
                  {"color", "#730a2d"}};
    json board = {{"name", name},
                  {"author", ""},
                  {"scale", 1.0},
                  {"slots",
                   {{{"x", -1.2}, {"y", 0.6}},
                    {{"x", 1.2}, {"y", 0.6}},
                    {{"x", -0.6}, {"y", 2.2}},
                    {{"x", 0.6}, {"y", 2.2}}}},
                  {"planks", {plank}},
                  {"screws", {{{"slot", 0}}, {{"slot", 1}}}},
                  {"solution", {{{"screw", 0}}, {{"slot", 2}}, {{"screw", 1}}, {{"slot", 3}}}}};
    return board.dump(1);
}

std::optional<int> WorkshopBoards::FreeNumber(std::string& why) const {
    std::error_code ec;
    // Either copy makes a number taken: with board 1 finished and board 2 a draft, the answer is
    // 3. Gaps left by Remove are filled first.
    for (int n = 1; n <= SectionSettings::TotalLevel; ++n)
        if (!std::filesystem::exists(File(n), ec) && !std::filesystem::exists(DraftFile(n), ec)) return n;
    why = "the workshop is full (";
    why += std::to_string(SectionSettings::TotalLevel);
    why += " boards)";
    return std::nullopt;
}

std::optional<int> WorkshopBoards::Create(std::string& why) const {
    std::optional<int> n = FreeNumber(why);
    if (!n) return std::nullopt;
    std::string name = "BOARD ";
    name += std::to_string(*n);
    if (!Save(*n, StarterText(name), true, why)) return std::nullopt;
    return n;
}

std::optional<int> WorkshopBoards::Duplicate(int n, std::string& why) const {
    std::optional<Board> board = Read(n);
    std::optional<std::string> text = board && board->sound ? ReadText(File(n)) : std::nullopt;
    if (!text) {
        why = "only a sound board can be duplicated";
        return std::nullopt;
    }
    std::optional<int> copy = FreeNumber(why);
    if (!copy) return std::nullopt;
    json doc = Kept(*text);
    std::string suffix = " COPY";
    // The cut leaves room for the suffix: 32 - 5 = 27 characters of the old name, then " COPY", so
    // the result still fits the limit in NameOf.
    doc["name"] = board->name.substr(0, kMaxNameChars - suffix.size()) + suffix;
    if (!Save(*copy, doc.dump(1), true, why)) return std::nullopt;
    return copy;
}

WorkshopBoards::Imported WorkshopBoards::Import(const std::filesystem::path& importFolder) const {
    Imported result;
    std::error_code ec;
    std::filesystem::create_directories(importFolder, ec);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(importFolder, ec))
        if (entry.path().extension() == ".json" && entry.is_regular_file(ec)) files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the numbers handed out repeatable.
    std::sort(files.begin(), files.end());
    // A board already here (its text, whatever its number) is not taken twice.
    std::vector<std::pair<int, json>> present;
    // A draft has no file at File(number), so it is skipped here and does not count as a
    // duplicate.
    for (const Board& board : List())
        if (std::optional<std::string> text = ReadText(File(board.number)))
            present.emplace_back(board.number, Kept(*text));

    // The reason `file` is not taken in, or nothing once it is.
    auto takeIn = [&](const std::filesystem::path& file) -> std::string {
        std::string why;
        // Asked anew for each file, since the last Save may have used up the previous answer. A
        // full workshop refuses the file before reading it.
        std::optional<int> n = FreeNumber(why);
        if (!n) return why;
        std::optional<std::string> text = ReadText(file);
        if (!text) return "cannot be read";
        std::string fault;
        if (!Parse(*text, file, *n, LevelParser::Accept::Level, fault)) return "damaged: " + fault;
        json doc = Kept(*text);
        // Everything but the win clip counts, so the same planks under another name make a
        // different board.
        for (const auto& [number, kept] : present)
            if (kept == doc) return "already in the workshop as board " + std::to_string(number);
        if (!Save(*n, doc.dump(1), true, why)) return why;
        result.numbers.push_back(*n);
        // Added at once, so a second identical file in the same import is refused.
        present.emplace_back(*n, std::move(doc));
        return "";
    };
    for (const std::filesystem::path& file : files)
        if (std::string why = takeIn(file); !why.empty())
            result.refused.push_back(file.filename().string() + ": " + why);
    return result;
}

std::optional<WorkshopBoards::Opened> WorkshopBoards::Open(int n, std::string& why) const {
    std::optional<Board> board = Read(n);
    if (!board) {
        why = "there is no board " + std::to_string(n);
        return std::nullopt;
    }
    std::filesystem::path file = board->draft ? DraftFile(n) : File(n);
    std::optional<std::string> text = ReadText(file);
    std::optional<LevelData> level;
    if (text) level = LevelParser::Parse(*text, file.string(), n, LevelParser::Accept::Draft);
    if (!level) {
        why = "board " + std::to_string(n) + " is " + board->verdict;
        return std::nullopt;
    }
    json doc = json::parse(*text, nullptr, false);
    std::string author;
    if (auto it = doc.find("author"); it != doc.end() && it->is_string()) author = it->get<std::string>();
    return Opened{std::move(*level), board->name, author, std::move(doc)};
}

bool WorkshopBoards::Save(int n, const std::string& text, bool finished, std::string& why) const {
    std::filesystem::path file = finished ? File(n) : DraftFile(n), other = finished ? DraftFile(n) : File(n);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside and then renamed over, so a failed write never leaves half a board.
    std::filesystem::path temporary = file;
    // The suffix keeps the partial file in the target's folder, so the rename stays on one file
    // system, under a name Read does not look for.
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        // Closing before the test flushes the buffer, so a full disk shows up here; a failed open
        // lands in the same branch.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            why = "cannot write " + file.string();
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        why = "cannot write " + file.string();
        return false;
    }
    // Comes last so that a failed write leaves the earlier copy in place. The other copy has to
    // go: Read would pick a finished file left beside a newer draft.
    std::filesystem::remove(other, ec);
    return true;
}

bool WorkshopBoards::Remove(int n, std::string& why) const {
    std::error_code ec;
    bool draft = std::filesystem::remove(DraftFile(n), ec);
    // The finished file's removal stands first so that it runs even when a draft was deleted; the
    // other way round, `||` would skip it.
    if (std::filesystem::remove(File(n), ec) || draft) return true;
    why = "cannot delete " + File(n).string();
    return false;
}

std::optional<std::filesystem::path> WorkshopBoards::Export(int n, const std::filesystem::path& exportFolder,
                                                            std::string& why) const {
    std::optional<Board> board = Read(n);
    if (!board || !board->sound) {
        why = "only a sound board can be exported";
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(exportFolder, ec);
    std::filesystem::path target = exportFolder / File(n).filename();
    // The bytes are copied as they are, so a win clip named in the file stays in, unlike in
    // Duplicate and Import.
    std::filesystem::copy_file(File(n), target, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        why = "cannot write " + target.string();
        return std::nullopt;
    }
    return target;
}

}  // namespace pinwood

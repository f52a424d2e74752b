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
    json doc = json::parse(text, nullptr, false);
    if (doc.is_object()) {
        auto it = doc.find("name");
        if (it != doc.end() && it->is_string()) {
            std::string name = it->get<std::string>();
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
                               std::string& fault) {
    std::optional<LevelData> level;
    {
        engine::LogSinkConnection listen =
            engine::Debug::AddSink([&fault](engine::LogLevel level, std::string_view line) {
                if (level == engine::LogLevel::Error && fault.empty()) fault = line;
            });
        level = LevelParser::Parse(text, file.string(), n);
    }
    std::string prefix = file.string() + ": ";
    if (fault.rfind(prefix, 0) == 0) fault.erase(0, prefix.size());
    if (!level && fault.empty()) fault = "not a board";
    return level;
}

// A board's file as the workshop writes it: the game's default win clip, whatever the file named.
json Kept(const std::string& text) {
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

std::optional<WorkshopBoards::Board> WorkshopBoards::Read(int n) const {
    std::filesystem::path file = File(n);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    Board board;
    board.number = n;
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
    board.level = Parse(*text, file, n, fault);
    board.sound = board.level.has_value();
    board.verdict = board.sound ? "sound, not checked yet" : "damaged: " + fault;
    return board;
}

std::vector<WorkshopBoards::Board> WorkshopBoards::List() const {
    std::vector<Board> boards;
    for (int n = 1; n <= SectionSettings::TotalLevel; ++n)
        if (std::optional<Board> board = Read(n)) boards.push_back(std::move(*board));
    return boards;
}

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
    for (int n = 1; n <= SectionSettings::TotalLevel; ++n)
        if (!std::filesystem::exists(File(n), ec)) return n;
    why = "the workshop is full (";
    why += std::to_string(SectionSettings::TotalLevel);
    why += " boards)";
    return std::nullopt;
}

bool WorkshopBoards::Write(int n, const std::string& text, std::string& why) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::filesystem::path file = File(n);
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (out) return true;
    why = "cannot write " + file.string();
    std::filesystem::remove(file, ec);
    return false;
}

std::optional<int> WorkshopBoards::Create(std::string& why) const {
    std::optional<int> n = FreeNumber(why);
    if (!n) return std::nullopt;
    std::string name = "BOARD ";
    name += std::to_string(*n);
    if (!Write(*n, StarterText(name), why)) return std::nullopt;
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
    doc["name"] = board->name.substr(0, kMaxNameChars - suffix.size()) + suffix;
    if (!Write(*copy, doc.dump(1), why)) return std::nullopt;
    return copy;
}

WorkshopBoards::Imported WorkshopBoards::Import(const std::filesystem::path& importFolder) const {
    Imported result;
    std::error_code ec;
    std::filesystem::create_directories(importFolder, ec);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(importFolder, ec))
        if (entry.path().extension() == ".json" && entry.is_regular_file(ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    // A board already here (its text, whatever its number) is not taken twice.
    std::vector<std::pair<int, json>> present;
    for (const Board& board : List())
        if (std::optional<std::string> text = ReadText(File(board.number)))
            present.emplace_back(board.number, Kept(*text));

    // The reason `file` is not taken in, or nothing once it is.
    auto takeIn = [&](const std::filesystem::path& file) -> std::string {
        std::string why;
        std::optional<int> n = FreeNumber(why);
        if (!n) return why;
        std::optional<std::string> text = ReadText(file);
        if (!text) return "cannot be read";
        std::string fault;
        if (!Parse(*text, file, *n, fault)) return "damaged: " + fault;
        json doc = Kept(*text);
        for (const auto& [number, kept] : present)
            if (kept == doc) return "already in the workshop as board " + std::to_string(number);
        if (!Write(*n, doc.dump(1), why)) return why;
        result.numbers.push_back(*n);
        present.emplace_back(*n, std::move(doc));
        return "";
    };
    for (const std::filesystem::path& file : files)
        if (std::string why = takeIn(file); !why.empty())
            result.refused.push_back(file.filename().string() + ": " + why);
    return result;
}

bool WorkshopBoards::Remove(int n, std::string& why) const {
    std::error_code ec;
    if (std::filesystem::remove(File(n), ec)) return true;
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
    std::filesystem::copy_file(File(n), target, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        why = "cannot write " + target.string();
        return std::nullopt;
    }
    return target;
}

}  // namespace pinwood

#include "game/workshop_boards.h"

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
    // The parser's one error line is the reason shown; it still goes to the log as well.
    std::string fault;
    bool parsed = false;
    {
        engine::LogSinkConnection listen =
            engine::Debug::AddSink([&fault](engine::LogLevel level, std::string_view line) {
                if (level == engine::LogLevel::Error && fault.empty()) fault = line;
            });
        auto accept = board.draft ? LevelParser::Accept::Draft : LevelParser::Accept::Level;
        parsed = LevelParser::Parse(*text, file.string(), n, accept).has_value();
    }
    board.sound = parsed && !board.draft;
    if (parsed) {
        board.verdict = board.draft ? "draft: no solution yet" : "sound, not checked yet";
    } else {
        // The file's name leads the parser's line; the row already says which board it is.
        std::string prefix = file.string() + ": ";
        if (fault.rfind(prefix, 0) == 0) fault.erase(0, prefix.size());
        board.verdict = "damaged: " + (fault.empty() ? std::string("not a board") : fault);
    }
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

std::optional<int> WorkshopBoards::Create(std::string& why) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    for (int n = 1; n <= SectionSettings::TotalLevel; ++n) {
        std::filesystem::path file = File(n);
        if (std::filesystem::exists(file, ec) || std::filesystem::exists(DraftFile(n), ec)) continue;
        std::string name = "BOARD ";
        name += std::to_string(n);
        std::ofstream out(file, std::ios::binary);
        out << StarterText(name);
        out.close();
        if (!out) {
            why = "cannot write " + file.string();
            std::filesystem::remove(file, ec);
            return std::nullopt;
        }
        return n;
    }
    why = "the workshop is full (";
    why += std::to_string(SectionSettings::TotalLevel);
    why += " boards)";
    return std::nullopt;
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
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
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
    std::filesystem::remove(other, ec);
    return true;
}

bool WorkshopBoards::Remove(int n, std::string& why) const {
    std::error_code ec;
    bool draft = std::filesystem::remove(DraftFile(n), ec);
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
    std::filesystem::copy_file(File(n), target, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        why = "cannot write " + target.string();
        return std::nullopt;
    }
    return target;
}

}  // namespace pinwood

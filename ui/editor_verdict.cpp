/*
 * Gives the editor one line of verdict per edit and runs the level checker as a child process.
 * Changed looks for a fault at once and otherwise keeps a copy of the board, which Update hands to
 * the checker once it has been still long enough. Replay and Solve skip that wait and share a
 * second child process, so an edit stops the check but not them. What the child processes post
 * lands in a queue that only Update drains, so Update has to go on being called for answers to
 * arrive.
 */
#include "ui/editor_verdict.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "engine/log/debug_log.h"
#include "engine/time/time.h"
#include "game/board_faults.h"
#include "game/level_writer.h"

namespace pinwood {

namespace {

using nlohmann::json;

// All or nothing: one malformed entry voids the whole list. An empty array gives an empty list,
// not none, which is why Solve tests for both.
std::optional<std::vector<TapData>> Taps(const json& list) {
    if (!list.is_array()) return std::nullopt;
    std::vector<TapData> taps;
    for (const json& tap : list) {
        if (!tap.is_object()) return std::nullopt;
        bool screw = tap.contains("screw");
        // A tap with neither key yields a null value here and fails the integer test below;
        // {"slot": 3} becomes Slot 3. When both keys are present, "screw" wins.
        const json& index = screw ? tap["screw"] : tap.value("slot", json());
        if (!index.is_number_integer()) return std::nullopt;
        taps.push_back({screw ? TapData::Target::Screw : TapData::Target::Slot, index.get<int>()});
    }
    return taps;
}

}  // namespace

// The verdict asks what a player meets: the random player's playouts (its stuck share) and a search for a
// shorter win within a budget that keeps a board of the shipped levels' size inside the time limit; the
// other players and the novice's first moves are for the shipped levels' table.
platform::ChildRequest EditorVerdict::Checker(const std::filesystem::path& file, const char* mode) const {
    std::vector<std::string> arguments = {mode};
    // The string_view makes this compare the text; == on two char pointers would compare
    // addresses.
    if (std::string_view(mode) == "--workshop")
        arguments.insert(arguments.end(), {"--players", "random", "--search-moves", "10000"});
    arguments.push_back(file.string());
    return {program, arguments, timeLimit, 1u << 20, "the level checker"};
}

EditorVerdict::EditorVerdict(Show show) : show_(std::move(show)) {}

EditorVerdict::~EditorVerdict() {
    // The child processes are stopped before the folder holding their input is removed. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    Stop();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

platform::MainThreadPost EditorVerdict::Post() {
    // The weak pointer lets a late answer outlive this object: once the queue is gone the action
    // is dropped.
    std::weak_ptr<ActionQueue> queue = answers_;
    return [queue](std::function<void()> action) {
        if (auto q = queue.lock()) q->Enqueue(std::move(action));
    };
}

std::filesystem::path EditorVerdict::Write(const LevelData& level, const char* name) {
    // The folder is made at the first write and reused. After a failure folder_ stays empty, so
    // the next write tries again.
    if (folder_.empty()) {
        // A folder of our own, made so no other user can place or read a file in it.
        std::string pattern = (std::filesystem::temp_directory_path() / "pinwood-editor-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so from here on pattern holds the real folder name.
        if (!mkdtemp(pattern.data())) {
            engine::Debug::LogError("editor: no private folder for the checker in " + pattern);
            return {};
        }
        folder_ = pattern;
    }
    std::filesystem::path file = folder_ / name;
    std::ofstream out(file, std::ios::binary);
    out << LevelWriter::Write(level, "", "").dump();
    // Closing flushes the buffer, so the test below also catches a write that fails only at the
    // end, as on a full disk.
    out.close();
    if (!out) {
        engine::Debug::LogError("editor: cannot write " + file.string() + " for the checker");
        return {};
    }
    return file;
}

void EditorVerdict::Changed(const LevelData& level, std::vector<engine::Rect> hudBoxes) {
    if (check_) check_->Stop();
    // Dropped before the fault test, so a faulty board never reaches the checker and waits for the
    // next edit.
    pending_.reset();
    if (std::optional<BoardFault> fault = BoardFaults::First(level, hudBoxes)) {
        show_({"Fault: " + fault->what + ".", fault->piece, fault->other});
        return;
    }
    pending_ = level;
    // Each faultless edit restarts the wait: edits at 0.0 and 0.3 seconds lead to one check, at
    // the first Update from 0.8 on.
    changedAt_ = engine::Time::unscaledTime();
    show_({"Checking soon...", std::nullopt});
}

bool EditorVerdict::checking() const {
    // True during the quiet wait as well as the run itself; a Replay or Solve under way does not
    // count.
    return pending_.has_value() || (check_ && check_->running());
}

void EditorVerdict::Update() {
    answers_->RunAll();
    if (pending_ && engine::Time::unscaledTime() - changedAt_ >= kQuietSeconds) StartCheck();
}

void EditorVerdict::StartCheck() {
    // pending_ must hold a board, which Update has tested. It is emptied before the write, so a
    // failed write is reported once and not retried every frame.
    LevelData level = std::move(*pending_);
    pending_.reset();
    std::filesystem::path file = Write(level, "Board.json");
    if (file.empty()) {
        show_({"Not checked: no place to write the board for the checker.", std::nullopt});
        return;
    }
    if (!check_) check_ = std::make_unique<platform::ChildProcess>(Post());
    show_({"Checking...", std::nullopt});
    // The callback takes its own copy of the function and so does not reach back into this object.
    Show show = show_;
    check_->Start(Checker(file, "--workshop"), [show](const platform::ChildAnswer& answer) {
        if (answer.outcome == platform::ChildAnswer::Outcome::TimedOut)
            show({"Too big to check here.", std::nullopt});
        else if (!answer.answered())
            show({"Not checked: " + answer.error + ".", std::nullopt});
        else
            show({Describe(answer.json), std::nullopt});
    });
}

std::string EditorVerdict::Describe(const json& answer) {
    std::string reason = answer.value("reason", "");
    if (!reason.empty()) return "Not sound: " + reason + ".";
    // Missing keys fall back to defaults. With 12 moves, a stuckShare of 0.126, trap true and band
    // "hard" the line reads "Winnable in 12 moves, random players stuck 13%, a trap: hard.";
    // adding 0.5 before the cast rounds 12.6 up to 13.
    int moves = answer.value("moves", 0);
    double stuck = answer.value("stuckShare", 0.0);
    char line[200];
    std::snprintf(line, sizeof line, "Winnable in %d move%s, random players stuck %d%%, %s: %s.", moves,
                  moves == 1 ? "" : "s", static_cast<int>(stuck * 100 + 0.5),
                  answer.value("trap", false) ? "a trap" : "no trap",
                  answer.value("band", std::string("?")).c_str());
    return line;
}

void EditorVerdict::Replay(const LevelData& level, Found found) {
    std::filesystem::path file = Write(level, "Replay.json");
    // On this path found is called before Replay returns, not from a later Update.
    if (file.empty()) return found(std::nullopt, "no place to write the board for the checker");
    if (!helper_) helper_ = std::make_unique<platform::ChildProcess>(Post());
    helper_->Start(Checker(file, "--workshop"), [found](const platform::ChildAnswer& answer) {
        if (!answer.answered())
            return found(std::nullopt, answer.error.empty() ? "too big to check" : answer.error);
        std::string reason = answer.json.value("reason", "");
        // A reason in the answer means the board did not pass, even though the checker itself ran
        // well.
        if (!reason.empty()) return found(std::nullopt, reason);
        found(Taps(answer.json.value("solution", json())), "");
    });
}

void EditorVerdict::Solve(const LevelData& level, Found found) {
    std::filesystem::path file = Write(level, "Solve.json");
    if (file.empty()) return found(std::nullopt, "no place to write the board for the checker");
    if (!helper_) helper_ = std::make_unique<platform::ChildProcess>(Post());
    helper_->Start(Checker(file, "--solve"), [found](const platform::ChildAnswer& answer) {
        if (!answer.answered())
            return found(std::nullopt, answer.error.empty() ? "too big to solve here" : answer.error);
        std::optional<std::vector<TapData>> taps = Taps(answer.json.value("solution", json()));
        // A missing, malformed or empty solution all count as no win, so found gets taps here only
        // when there is at least one.
        if (!taps || taps->empty()) return found(std::nullopt, "the solver found no win");
        found(taps, "");
    });
}

void EditorVerdict::Stop() {
    pending_.reset();
    if (check_) check_->Stop();
    if (helper_) helper_->Stop();
}

}  // namespace pinwood

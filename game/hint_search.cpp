/*
 * Runs the level checker as a child process on the board as it stands and turns the win it finds
 * into taps for the hint. Search writes the board to a temporary file and starts the child;
 * Answered stores the result in `found_`, and Paid hands over the callback. Whichever of those two
 * comes second leads to Deliver, which calls the callback once. `found_` without a value means no
 * answer yet, while an empty list means the search is over with nothing to show.
 */
#include "game/hint_search.h"

#include <stdlib.h>
#include <unistd.h>

#include "core/notice.h"
#include "core/trace.h"
#include "engine/log/debug_log.h"
#include "engine/resources/resources.h"
#include "game/board_file.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/level_source.h"
#include "game/node.h"
#include "game/screw.h"

namespace pinwood {
namespace {

// A file only this user can read, under a name nobody could have put there first.
std::filesystem::path WritePrivate(const std::string& text, std::string& error) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) folder = "/tmp";
    // mkstemp writes the real name over the six X's, so `name` must be a writable buffer and holds
    // the file's actual path afterwards.
    std::string name = (folder / "pinwood-board-XXXXXX").string();
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = "cannot make a file in " + folder.string();
        return {};
    }
    // One write may take only part of the text, so the loop goes on from `written` until all is
    // out or a call makes no progress.
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    ::close(fd);
    // A cut-off board must not reach the checker: the partial file goes, and the caller gets an
    // empty path with `error` set.
    if (written < text.size()) {
        std::filesystem::remove(name, ec);
        error = "cannot write " + name;
        return {};
    }
    return name;
}

}  // namespace

// One entry per place in `Screws`, in that order, so two results can be compared directly. A
// missing, inactive or unplaced screw counts as -1: screws on nodes 4 and 0 with a removed one
// between give {4, -1, 0}.
std::vector<int> HintSearch::Stance() const {
    std::vector<int> slots;
    if (const Level* level = gameObject().GetComponent<Level>())
        for (const auto& ref : level->Screws) {
            const Screw* s = ref.get();
            const Node* n = s && s->gameObject().activeSelf() ? s->node.get() : nullptr;
            slots.push_back(n ? n->nodeIndex : -1);
        }
    return slots;
}

// Stop also drops a waiting callback, so Paid has to come after Search, not before it.
void HintSearch::Search() {
    Stop();
    found_.reset();
    const Level* level = gameObject().GetComponent<Level>();
    // Each later step runs only while `error` is empty, which also guarantees that `level` is not
    // null where it is dereferenced.
    std::string error = !level || level->levelText.empty() ? "the board was not read from a level file" : "";
    std::filesystem::path checker = platform::ChildProcess::Beside("levelcheck");
    std::error_code ec;
    if (error.empty() && !std::filesystem::exists(checker, ec))
        error = "no level checker at " + checker.string();
    if (error.empty())
        file_ = WritePrivate(
            BoardFile::Of(*level, LevelSource::Name(level->number), level->levelText).ToJson(), error);
    if (!error.empty()) {
        // The hint goes on as before: the board back to its start and the stored solution.
        engine::Debug::LogWarning("Hint search not started: " + error);
        found_ = std::vector<TapData>{};
        return;
    }
    searched_ = Stance();
    ran_ = true;
    // The child's actions hold the queue weakly: one posted after the queue is gone is dropped.
    std::weak_ptr<ActionQueue> queue = answers_;
    child_ = std::make_unique<platform::ChildProcess>([queue](std::function<void()> action) {
        if (auto q = queue.lock()) q->Enqueue(std::move(action));
    });
    platform::ChildRequest request{checker,
                                   {"--board", file_.string(), "--content",
                                    std::filesystem::absolute(engine::Resources::root(), ec).string(),
                                    "--search-moves", std::to_string(moveBudget)},
                                   timeLimit};
    request.what = "the hint's search of " + LevelSource::Name(level->number);
    child_->Start(std::move(request), [this](const platform::ChildAnswer& answer) { Answered(answer); });
}

namespace {

// A whole number field of the checker's answer, or `otherwise` when it is missing or not one.
int Whole(const nlohmann::json& object, const char* key, int otherwise) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : otherwise;
}

// The first moves of the win in the checker's answer, as taps; empty (and `error` set) when any is not a
// move.
std::vector<TapData> WinTaps(const nlohmann::json& moves, std::string& error) {
    // A move becomes two taps, screw first: {"screw": 2, "slot": 7} gives Screw 2, then Slot 7.
    // The limit is tested before each move, so a move is never split.
    std::vector<TapData> taps;
    for (const nlohmann::json& m : moves) {
        if (taps.size() >= HintSearch::kTapsShown) break;
        int screw = m.is_object() ? Whole(m, "screw", -1) : -1,
            slot = m.is_object() ? Whole(m, "slot", -1) : -1;
        if (screw < 0 || slot < 0) {
            error = "a move of the answer is not a screw and a slot: " + m.dump();
            return {};
        }
        taps.push_back({TapData::Target::Screw, screw});
        taps.push_back({TapData::Target::Slot, slot});
    }
    return taps;
}

}  // namespace

// Leaves one of three results: `error` set for a failure, `taps` filled for a win, or both empty
// with `reason` set when no win was found.
HintSearch::Reading HintSearch::Read(const platform::ChildAnswer& answer) {
    Reading r;
    const nlohmann::json& j = answer.json;
    if (!answer.answered()) {
        r.error = answer.error;
        return r;
    }
    // The checker is our own program, but its answer is still read as outside input.
    auto found = j.is_object() ? j.find("found") : j.end();
    if (found == j.end() || !found->is_boolean()) {
        r.error = "not an answer: " + j.dump().substr(0, 200);
        return r;
    }
    r.tried = Whole(j, "tried", 0);
    if (!found->get<bool>()) {
        auto reason = j.find("reason");
        r.reason = reason != j.end() && reason->is_string() ? reason->get<std::string>() : "no reason given";
        return r;
    }
    auto moves = j.find("moves");
    if (moves != j.end() && moves->is_array()) {
        r.taps = WinTaps(*moves, r.error);
        // Counts the whole win, even when `taps` holds only its beginning.
        r.moves = moves->size();
    }
    // Without an error here, Answered would take an empty win for "none found".
    if (r.taps.empty() && r.error.empty()) r.error = "a win without moves";
    return r;
}

void HintSearch::Answered(const platform::ChildAnswer& answer) {
    RemoveFile();
    Reading r = Read(answer);
    if (!r.error.empty()) {
        engine::Debug::LogWarning("Hint search: " + r.error);
        Trace::Emit("hint", {{"search", "failed"}});
    } else if (!r.taps.empty()) {
        Trace::Emit("hint", {{"search", "found"}, {"moves", r.moves}, {"tried", r.tried}});
    } else {
        engine::Debug::Log("Hint search: " + r.reason);
        Trace::Emit("hint", {{"search", "none"}, {"reason", r.reason}, {"tried", r.tried}});
    }
    // Set after a failure too, so that a later Paid delivers at once instead of waiting.
    found_ = std::move(r.taps);
    if (give_) Deliver();
}

// Delivers at once when the result is in or no search runs. Otherwise the callback either waits
// for Answered or, without `waitForAnswer`, the search is given up and an empty list delivered.
void HintSearch::Paid(Give give, bool waitForAnswer) {
    give_ = std::move(give);
    if (found_ || !searching()) {
        Deliver();
    } else if (!waitForAnswer) {
        Trace::Emit("hint", {{"search", "late"}});
        // Stop clears the callback and `ran_`; both are put back so that Deliver still calls it
        // and shows the notice.
        Give keep = std::move(give_);
        Stop();
        found_ = std::vector<TapData>{};
        give_ = std::move(keep);
        ran_ = true;
        Deliver();
    }
}

// Callback and result are moved out of the members first, so the callback may start a new search
// without its state being wiped afterwards.
void HintSearch::Deliver() {
    Give give = std::exchange(give_, nullptr);
    std::vector<TapData> taps = found_ ? std::move(*found_) : std::vector<TapData>{};
    found_.reset();
    // A move made while the search ran (a free hint waits for it) leaves the win found for another board.
    if (!taps.empty() && Stance() != searched_) {
        Trace::Emit("hint", {{"search", "stale"}});
        taps.clear();
    }
    // Moves the player made are about to be taken back: say why.
    if (std::exchange(ran_, false) && taps.empty())
        if (GameController* c = GameController::Instance()) Notice::Show(c->gameObject(), {kNoWin, nullptr});
    if (give) give(std::move(taps));
}

// Drops a waiting callback without calling it; Paid therefore saves its own beforehand.
void HintSearch::Stop() {
    if (child_) child_->Stop();
    give_ = nullptr;
    found_.reset();
    ran_ = false;
    RemoveFile();
}

void HintSearch::RemoveFile() {
    if (file_.empty()) return;
    std::error_code ec;
    std::filesystem::remove(file_, ec);
    file_.clear();
}

// Actions the child has posted wait in the queue until this runs them.
void HintSearch::Update() {
    answers_->RunAll();
}

// The child's answer callback captures `this`, so the child is stopped and released here.
void HintSearch::OnDestroy() {
    Stop();
    child_.reset();
}

}  // namespace pinwood

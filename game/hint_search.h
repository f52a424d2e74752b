#pragma once
// A hint from the board as it stands: the board is written to a private temporary file (game/board_file.h)
// and a child process of the level checker builds it again and searches a win from it (one runtime lives
// per process), while the hint's video plays. Lives on the level's object, so the child dies with the level.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/level_data.h"
#include "platform/process/child_process.h"
#include "services/action_queue.h"

namespace pinwood {

class Level;

class HintSearch : public engine::Component {
  public:
    /// The found win's taps given to the walkthrough: its next two moves.
    static constexpr size_t kTapsShown = 4;
    /// Real time the child may search: inside a video's five seconds, and inside the time a headless frame
    /// waits for handed-off work, so a scripted run repeats.
    static inline std::chrono::milliseconds timeLimit{4000};
    /// Simulated moves the child may play; what bounds the search on every machine alike.
    static inline long moveBudget = 300;

    /// Said when a search ran and the board goes back to its start after all.
    static constexpr const char* kNoWin = "No win found from here: back to the start";

    /// The walkthrough's taps: a found win's next moves, or none (no win found in time, the board changed).
    using Give = std::function<void(std::vector<TapData> taps)>;

    /// What a checker's answer says, read as outside input: a win's first taps (at most kTapsShown) and its
    /// length; or, with no taps, why no win came (`reason`) or what is wrong with the answer (`error`).
    struct Reading {
        std::vector<TapData> taps;
        size_t moves = 0;
        int tried = 0;
        std::string reason, error;
    };
    static Reading Read(const platform::ChildAnswer& answer);

    /// Main thread: searches the level's board as it stands now, stopping a search before.
    void Search();
    /// Main thread: the hint is paid for and `give` runs once on the main thread: at once when the search
    /// has answered or none runs; else, when `waitForAnswer`, as it answers, otherwise (the video is over
    /// before the answer) at once with no taps, the search stopped.
    void Paid(Give give, bool waitForAnswer);
    /// Kills the search; a `give` waiting gets no call.
    void Stop();
    bool searching() const { return child_ && child_->running(); }

    void Update() override;
    void OnDestroy() override;

  private:
    void Answered(const platform::ChildAnswer& answer);
    void Deliver();
    /// Which slot each screw is in: a board that changed since the search began is not the one searched.
    std::vector<int> Stance() const;
    void RemoveFile();

    std::shared_ptr<ActionQueue> answers_ = std::make_shared<ActionQueue>();
    std::unique_ptr<platform::ChildProcess> child_;
    std::filesystem::path file_;
    std::vector<int> searched_;
    std::optional<std::vector<TapData>> found_;
    /// A child was started for the hint being given (so a reset is worth a word).
    bool ran_ = false;
    Give give_;
};

}  // namespace pinwood

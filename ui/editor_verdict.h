#pragma once
// The checker's verdict on the board in the editor: the first fault a player could not see past is found at
// once and marked on its piece; a board without one is checked by the level checker in a child process (one
// runtime lives per process) on a private copy, once the board has been still for half a second, within ten
// seconds ("too big to check here"), a newer edit killing the check. Also replays a test play's win and asks
// the solver for a win, through the same checker.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "game/board_pieces.h"
#include "game/level_data.h"
#include "platform/process/child_process.h"
#include "services/action_queue.h"

namespace pinwood {

class EditorVerdict {
  public:
    static constexpr float kQuietSeconds = 0.5f;
    static constexpr std::chrono::milliseconds kTimeLimit{10000};
    /// What the editor shows: one line, and the piece it marks (a fault's).
    struct Shown {
        std::string line;
        std::optional<PieceRef> marked;
        /// The other piece of a fault between two.
        std::optional<PieceRef> alsoMarked = std::nullopt;
    };
    using Show = std::function<void(const Shown&)>;
    /// The taps of a win the checker found or confirmed; none with `why` said.
    using Found = std::function<void(std::optional<std::vector<TapData>> taps, const std::string& why)>;

    explicit EditorVerdict(Show show);
    /// The checker run, and how long a check may take.
    std::filesystem::path program = platform::ChildProcess::Beside("levelcheck");
    std::chrono::milliseconds timeLimit = kTimeLimit;
    ~EditorVerdict();
    EditorVerdict(const EditorVerdict&) = delete;
    EditorVerdict& operator=(const EditorVerdict&) = delete;

    /// The board as it stands now, after an edit: a check under way is stopped.
    void Changed(const LevelData& level, std::vector<engine::Rect> hudBoxes);
    /// Each frame: the checker starts once the board has been still long enough; answers are taken.
    void Update();
    /// Whether the checker is looking at the board now.
    bool checking() const;
    /// Replays `level`'s own solution from a fresh board in the checker: `found` gets it back when it wins.
    void Replay(const LevelData& level, Found found);
    /// Asks the solver for a win of `level`.
    void Solve(const LevelData& level, Found found);
    /// Stops every check (the editor closes).
    void Stop();

    /// The verdict line for the checker's answer to `--workshop` (docs/level-tools.md).
    static std::string Describe(const nlohmann::json& answer);

  private:
    platform::MainThreadPost Post();
    /// A private copy of `level` to hand the checker; empty (and said) when it cannot be written.
    std::filesystem::path Write(const LevelData& level, const char* name);
    void StartCheck();
    platform::ChildRequest Checker(const std::filesystem::path& file, const char* mode) const;

    Show show_;
    std::shared_ptr<ActionQueue> answers_ = std::make_shared<ActionQueue>();
    std::unique_ptr<platform::ChildProcess> check_, helper_;
    std::filesystem::path folder_;
    std::optional<LevelData> pending_;
    double changedAt_ = 0;
};

}  // namespace pinwood

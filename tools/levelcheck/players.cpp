#include "tools/levelcheck/players.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "engine/app/random.h"

namespace pinwood {

namespace {

// Random and novice play straight on a fresh board per playout: the runtime's generator, seeded per
// playout, draws every move, so each playout reproduces on its own.
struct Game {
    std::vector<Move> moves;
    BoardSession::End end = BoardSession::End::Open;
};

Game Drawn(Player player, const LevelData& data, uint32_t seed, int cap) {
    BoardSession board(data, seed);
    std::vector<Move> played;
    while (static_cast<int>(played.size()) < cap && !board.Won() && !board.Stuck()) {
        std::vector<Move> choices =
            player == Player::Novice ? Players::NoviceChoices(board) : board.LegalMoves();
        if (choices.empty()) break;
        const Move& m = choices[engine::Random::Range(0, static_cast<int>(choices.size()))];
        if (!board.Play(m).empty()) break;
        played.push_back(m);
    }
    BoardSession::End end = board.Won()     ? BoardSession::End::Won
                            : board.Stuck() ? BoardSession::End::Stuck
                                            : BoardSession::End::Open;
    return {played, end};
}

// The greedy players try every move of a screw that holds wood from the saved board they stand on, and
// remember what each move led to by the board's key, so later playouts over the same boards cost nothing.
// Their games are found through restored boards and judged by a replay from the start.
class Greedy {
  public:
    Greedy(const LevelData& data, uint32_t seed, bool lookahead)
        : data_(data), seed_(seed), lookahead_(lookahead) {}

    std::vector<Move> Game(uint32_t seed, int cap) {
        std::mt19937 ties(seed);
        if (!board_ || !startValid_) Fresh({});
        std::vector<Move> path;
        BoardState here = start_;
        std::string key = startKey_;
        while (static_cast<int>(path.size()) < cap) {
            std::optional<Step> step = Choose(here, key, ties);
            if (!step) break;
            path.push_back(step->move);
            if (step->won) {
                board_.reset();
                break;
            }
            if (step->stuck) break;
            if (step->dead) {
                Fresh(path);
                here = board_->Save();
                key = board_->StateKey();
            } else {
                here = std::move(step->after);
                key = std::move(step->key);
            }
        }
        return path;
    }

  private:
    struct Outcome {
        Move move;
        bool won = false, stuck = false;
        int gone = 0;
        BoardState after;
        std::string key;
    };
    struct Step {
        Move move;
        bool won = false, stuck = false;
        bool dead = false;  ///< a look-ahead met a win, so the session must be built again
        BoardState after;
        std::string key;
    };

    // A fresh session with `path` played on it; every saved board of the old one is forgotten.
    void Fresh(const std::vector<Move>& path) {
        board_.reset();
        cache_.clear();
        board_.emplace(data_, seed_);
        startValid_ = path.empty();
        if (startValid_) {
            start_ = board_->Save();
            startKey_ = board_->StateKey();
        }
        for (const Move& m : path)
            if (!board_->Play(m).empty()) break;
    }

    // Every candidate move from `here`, ending at the first win (which leaves the session dead).
    const std::vector<Outcome>& Expand(const BoardState& here, const std::string& key, bool& won) {
        won = false;
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        board_->Restore(here);
        std::vector<Move> candidates;
        for (const Move& m : board_->LegalMoves())
            if (board_->Holds(m.screw)) candidates.push_back(m);
        if (candidates.empty()) candidates = board_->LegalMoves();
        std::vector<Outcome> outs;
        for (const Move& m : candidates) {
            board_->Restore(here);
            if (!board_->Play(m).empty()) continue;
            if (board_->Won()) {
                outs.push_back({m, true, false, 0, {}, {}});
                won = true;
                scratch_ = std::move(outs);
                return scratch_;
            }
            outs.push_back(
                {m, false, board_->Stuck(), board_->PlanksGone(), board_->Save(), board_->StateKey()});
        }
        return cache_[key] = std::move(outs);
    }

    // The move that leaves most planks gone (a stuck board least), ties drawn at random. The look-ahead
    // player looks one move further from the kLookWidth best of those and takes the best pair's first move.
    std::optional<Step> Choose(const BoardState& here, const std::string& key, std::mt19937& ties) {
        bool won = false;
        const std::vector<Outcome>& outs = Expand(here, key, won);
        if (outs.empty()) return std::nullopt;
        if (won) return Step{outs.back().move, true, false, false, {}, {}};
        constexpr double kLost = -std::numeric_limits<double>::infinity();
        auto score = [&](size_t i) { return outs[i].stuck ? kLost : outs[i].gone; };
        std::vector<size_t> order(outs.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), ties);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return score(a) > score(b); });
        size_t chosen = order.front();
        if (lookahead_) {
            double best = kLost;
            for (size_t k = 0; k < std::min(order.size(), kLookWidth); ++k) {
                const Outcome& o = outs[order[k]];
                if (o.stuck) break;
                bool wins = false;
                const std::vector<Outcome>& next = Expand(o.after, o.key, wins);
                if (wins) return Step{o.move, false, false, true, {}, {}};
                double follow = kLost;
                for (const Outcome& n : next)
                    if (!n.stuck) follow = std::max(follow, static_cast<double>(n.gone));
                if (follow > best) {
                    best = follow;
                    chosen = order[k];
                }
            }
        }
        const Outcome& c = outs[chosen];
        return Step{c.move, false, c.stuck, false, c.after, c.key};
    }

    /// How many of the best single moves the look-ahead player looks past.
    static constexpr size_t kLookWidth = 6;

    const LevelData& data_;
    uint32_t seed_;
    bool lookahead_;
    std::optional<BoardSession> board_;
    BoardState start_;
    std::string startKey_;
    bool startValid_ = false;
    std::map<std::string, std::vector<Outcome>> cache_;
    std::vector<Outcome> scratch_;
};

}  // namespace

std::string_view PlayerName(Player player) {
    switch (player) {
        case Player::Random:
            return "random";
        case Player::Novice:
            return "novice";
        case Player::Greedy:
            return "greedy";
        case Player::Lookahead:
            return "look-ahead";
    }
    return "";
}

std::vector<Move> Players::NoviceChoices(const BoardSession& board) {
    std::vector<Move> legal = board.LegalMoves(), holding, sensible;
    for (const Move& m : legal) {
        if (!board.Holds(m.screw)) continue;
        holding.push_back(m);
        if (board.PinsNothing(m.slot)) sensible.push_back(m);
    }
    return !sensible.empty() ? sensible : !holding.empty() ? holding : legal;
}

uint32_t Players::PlayoutSeed(uint32_t seed, int p) {
    return seed * 7919u + static_cast<uint32_t>(p) * 104729u + 1;
}

PlayerShares Players::Play(Player player, const LevelData& data, uint32_t seed, int playouts, int cap) {
    std::vector<Game> games;
    if (player == Player::Random || player == Player::Novice) {
        for (int p = 0; p < playouts; ++p)
            games.push_back(Drawn(player, data, PlayoutSeed(seed, p), cap));
    } else {
        {
            Greedy greedy(data, seed, player == Player::Lookahead);
            for (int p = 0; p < playouts; ++p)
                games.push_back({greedy.Game(PlayoutSeed(seed, p), cap)});
        }
        for (Game& game : games)
            game.end = BoardSession::Replayed(data, game.moves, seed);
    }
    PlayerShares shares;
    long stuckMoves = 0;
    for (const auto& [game, end] : games) {
        ++shares.playouts;
        if (!game.empty()) shares.firstMoves.push_back(game.front());
        if (end == BoardSession::End::Won) {
            ++shares.won;
        } else if (end == BoardSession::End::Stuck) {
            ++shares.stuck;
            stuckMoves += static_cast<long>(game.size());
            if (shares.firstStuck.empty()) shares.firstStuck = game;
        }
    }
    shares.meanMovesToStuck = shares.stuck ? static_cast<double>(stuckMoves) / shares.stuck : 0;
    return shares;
}

}  // namespace pinwood

#pragma once
#include "bitboard.h"
#include "board.h"
#include "bound_table.h"
#include "random.h"
#include "search_snapshot.h"

#include <atomic>
#include <cstdint>
#include <stop_token>

struct TRootMove;


// The computer player's search on bitboards with alpha-beta: the same values as the plain minimax
// (TGkuvek::Search) for every position, and the same thinning rule for lightened players.
// The opponents all minimise the computer's score, so the tree is two-sided.
class FastSearch {
public:
    // Takes the rules' set-up from the snapshot: field, holes, turn order, Lightened, and Level unless a shallower
    // level is given (for ordering the root moves). It ends when `stop` is requested. A search given `cancel` also
    // ends when that is set: the value it was after no longer matters (the caller's own flag for a node shared out
    // and decided, not a stop). A search given `sharedBest` raises its floor to one below it at every node, as the
    // root moves searched beside it find better values; its value is then exact when above one below sharedBest
    // as read after it returns. `table` keeps its bounds (a lightened search, whose draws follow the nodes it
    // visits, keeps none).
    FastSearch(const TSearchSnapshot& snapshot, std::uint8_t me, int level, std::stop_token stop, BoundTable& table,
               const std::atomic<bool>* cancel = nullptr, const std::atomic<std::int32_t>* sharedBest = nullptr);

    // The value for `me` after a root move, `side` to move next. Exact when above `floor`;
    // otherwise some value no greater than `floor`.
    std::int32_t RootMoveValue(const TBoard& board, const TCounts& counts, std::uint8_t side, std::int32_t floor);
    // The same for the root move `move` of `me` played on the board.
    std::int32_t RootMoveValue(const TBoard& board, const TCounts& counts, const TRootMove& move, std::uint8_t side,
                               std::int32_t floor);
    struct Position {
        Bits chips[MaxPlayers + 1]; // 1..4
        TCounts counts;
    };
    // A child of a node: the position after one of its moves and the side to move next.
    struct Child {
        Position position;
        std::uint8_t side;
    };
    Position AfterRootMove(const TBoard& board, const TCounts& counts, const TRootMove& move) const;
    // For sharing a node's moves out: fills `out` with the children the node (`side` to move, `depth` plies
    // below the root) searches, in its order, sets `maximising` when it is the computer's, and returns how
    // many. 0 when the node is no plain one with at least three levels below it (a final position, a pass,
    // a lightened search, more than `capacity` children): it must be searched whole with NodeValue.
    int Children(const Position& p, std::uint8_t side, int depth, Child* out, int capacity, bool& maximising) const;
    // The value of a node in the window (alpha, beta), and of a child of a node at `depth`.
    std::int32_t NodeValue(const Position& p, std::uint8_t side, int depth, std::int32_t alpha, std::int32_t beta);
    std::int32_t ChildValue(const Child& child, int depth, std::int32_t alpha, std::int32_t beta);
    // Nodes searched; the caller adds them to FastSearchNodes on its own thread.
    std::uint64_t Nodes() const { return nodes_; }
    // The search also ends once it has searched `limit` nodes (0: no limit); its values then mean nothing.
    void LimitNodes(std::uint64_t limit) { nodeLimit_ = limit; }

private:
    struct Move {
        std::uint8_t from; // the source; clones keep it only for the thinning order
        std::uint8_t to;
        bool clone;
    };
    static constexpr int MaxMoves = MaxLegalMoves;
    // The moves of OrderedMoves one by one, made as they are asked for. A default one has none.
    class MovePicker {
    public:
        MovePicker() = default;
        MovePicker(const FastSearch& search, const Position& p, std::uint8_t side);
        bool Next(Move& m);

    private:
        Bits CountIs(int k) const;
        NeighbourCounts valued_{0};
        Bits own_ = 0, cloneTargets_ = 0, jumpTargets_ = 0;
        Bits left_ = 0; // the targets of the key classes not yet begun
        Bits clones_ = 0, levelJumps_ = 0, sources_ = 0, targets_ = 0;
        int source_ = 0;
    };
    static constexpr std::int32_t MaxScore = BoardBytes + 1;
    // What the computer's best reply is worth and where it goes; target -1 when unknown.
    struct ReplyBound {
        int target = -1;
        int gain = -1;
        // A lower bound for the position after the opponent's move m, scored by the reply.
        std::int32_t LowerBound(std::int32_t base, const Move& m, Bits mine) const;
    };

    std::int32_t Node(const Position& p, int depth, std::uint8_t side, std::int32_t alpha, std::int32_t beta);
    // `walled`: the computer is to move and the others are walled in (OthersWalledIn), as the node found.
    std::int32_t Expand(const Position& p, int depth, std::uint8_t side, std::int32_t alpha, std::int32_t beta,
                        bool walled);
    BoundKey KeyOf(const Position& p, std::uint8_t side, int plies) const;
    std::int32_t Frontier(const Position& p, std::uint8_t side, std::int32_t alpha, std::int32_t beta) const;
    ReplyBound BestReply(const Position& p) const;
    std::int32_t FrontierOf(const Position& p, std::uint8_t side, const Move* moves, int count, std::int32_t alpha,
                            std::int32_t beta) const;
    int ThinnedMoves(const Position& p, std::uint8_t side, int depth, Move* out) const;
    template <class Draw>
    int ThinnedMovesDrawn(const Position& p, std::uint8_t side, int depth, Move* out, Draw draw) const;
    int OrderedMoves(const Position& p, std::uint8_t side, Move* out) const;
    void Apply(Position& p, std::uint8_t side, const Move& m) const;
    bool AnyoneCanMove(const Position& p) const;
    bool OthersWalledIn(const Position& p) const;
    bool OthersKeepAMove(const Position& p) const;
    int ThreePlyGain(const Position& p, bool descendants) const;
    bool Halted() const;
    std::int32_t Floor(std::int32_t alpha, std::int32_t beta) const;
    Position Load(const TBoard& board, const TCounts& counts) const;
    std::int32_t Score(const TCounts& counts) const;
    int Total(const TCounts& counts) const;
    Bits Occupied(const Position& p) const;

    std::uint8_t me_;
    int level_;
    bool lightened_;
    std::int32_t cellCount_;
    int playerCount_;
    Bits field_ = 0;    // the field rectangle
    Bits playable_ = 0; // its cells that are not holes
    std::uint8_t next_[MaxPlayers + 1]{};
    bool takesPart_[MaxPlayers + 1]{};
    std::stop_token stop_;
    const std::atomic<bool>* cancel_;
    const std::atomic<std::int32_t>* sharedBest_;
    BoundTable* table_ = nullptr; // none for a lightened search, whose draws follow the nodes it visits
    MersenneDraws* draws_ = nullptr; // a lightened search's Random, when it can be drawn from inline
    BoundKey setupKey_;           // the computer and the field, folded into every key
    std::uint64_t nodes_ = 0;
    std::uint64_t nodeLimit_ = 0;
};

#pragma once
#include "bitboard.h"
#include "board.h"

#include <cstdint>

class TGkuvek;

// The computer player's search on bitboards with alpha-beta: the same values as the plain minimax
// (TGkuvek::Search) for every position, and the same thinning rule for lightened players.
// The opponents all minimise the computer's score, so the tree is two-sided.
class FastSearch {
public:
    // Reads the rules' set-up from the engine: field, holes, turn order, CurLightened, and CurLevel
    // unless a shallower level is given (for ordering the root moves).
    FastSearch(TGkuvek& engine, std::uint8_t me, int level = 0);

    // The value for `me` after a root move, `side` to move next. Exact when above `floor`;
    // otherwise some value no greater than `floor`.
    std::int32_t RootMoveValue(const TBoard& board, const TCounts& counts, std::uint8_t side, std::int32_t floor);

private:
    struct Position {
        Bits chips[MaxPlayers + 1]; // 1..4
        TCounts counts;
    };
    struct Move {
        std::uint8_t from; // the source; clones keep it only for the thinning order
        std::uint8_t to;
        bool clone;
    };
    static constexpr int MaxMoves = MaxLegalMoves;
    static constexpr std::int32_t MaxScore = BoardBytes + 1;
    // What the computer's best reply is worth and where it goes; target -1 when unknown.
    struct ReplyBound {
        int target = -1;
        int gain = -1;
        // A lower bound for the position after the opponent's move m, scored by the reply.
        std::int32_t LowerBound(std::int32_t base, const Move& m, Bits mine) const;
    };

    std::int32_t Node(const Position& p, int depth, std::uint8_t side, std::int32_t alpha, std::int32_t beta);
    std::int32_t Frontier(const Position& p, std::uint8_t side, std::int32_t alpha, std::int32_t beta) const;
    ReplyBound BestReply(const Position& p) const;
    std::int32_t FrontierOf(const Position& p, std::uint8_t side, const Move* moves, int count, std::int32_t alpha,
                            std::int32_t beta) const;
    int ThinnedMoves(const Position& p, std::uint8_t side, int depth, Move* out) const;
    int OrderedMoves(const Position& p, std::uint8_t side, Move* out) const;
    void Apply(Position& p, std::uint8_t side, const Move& m) const;
    bool AnyoneCanMove(const Position& p) const;
    std::int32_t Score(const TCounts& counts) const;
    int Total(const TCounts& counts) const;
    Bits Occupied(const Position& p) const;

    TGkuvek& engine_;
    std::uint8_t me_;
    int level_;
    bool lightened_;
    std::int32_t cellCount_;
    int playerCount_;
    Bits field_ = 0;    // the field rectangle
    Bits playable_ = 0; // its cells that are not holes
    std::uint8_t next_[MaxPlayers + 1]{};
    bool takesPart_[MaxPlayers + 1]{};
};

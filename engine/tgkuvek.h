#pragma once
#include "board.h"
#include "field_rules.h"
#include "game_history.h"
#include "search_snapshot.h"
#include "turn_host.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

class TGkuvek;
class TProgressPublisher;
class TSearchTables;

// Passed with OnMove; the receiver owns it.
struct TMoveRecord {
    TGkuvek* Engine = nullptr;
    std::int32_t FromCol = 0, FromRow = 0;
    std::int32_t ToCol = 0, ToRow = 0;
    std::uint8_t ByHuman = 0;
};

// The engine's events: callbacks the host binds and rebinds. An unbound event does nothing.
using TEngineEvent = std::function<void(TGkuvek* sender)>;
using TMoveEvent = std::function<void(std::unique_ptr<TMoveRecord> move)>;
using TCellEvent = std::function<void(int col, int row, TGkuvek* sender)>;

enum TTurnState : std::uint8_t {
    StateIdle = 0,
    StateAwaitFrom = 1,
    StateAwaitTo = 2,
    StateThinking = 3,
    StateShowingMove = 4,
    StateMoveDone = 5,
};

inline constexpr int TraceLimit = 3000;
// Turns in a row (moves and passes) without a new chip after which a game ends as if its field were
// full: chips that only jump can chase one another for ever. No real game comes near it.
inline constexpr int StallTurns = 1500;
// How the last game ended: the field full, one player left, nobody able to move, a position come round the third
// time, or the stall rule. The last three end it as if the field were full.
enum class TGameEnd : std::uint8_t { None, Full, LastSurvivor, NoMoves, Repetition, Stall };
// The game: the rules of Kuvek on one field (its size, holes and four slots), the position in play with its history
// for undo and redo, and the turns that drive it. A turn is a chain of steps the host runs one after another
// (RunStep): a human's clicks (Click) choose a move, a computer's search (ChooseMove; apart on a thread of its own
// when the host runs steps) finds one on a snapshot of the position, with the search tables the engine owns. The
// events tell the host what changed; the turn state (State, Stopped, AbortRequested and the step pending) says
// where the chain stands, and the queries below read it.
class TGkuvek {
public:
    TGkuvek();
    virtual ~TGkuvek();
    TGkuvek(const TGkuvek&) = delete;
    TGkuvek& operator=(const TGkuvek&) = delete;

    // Fields in declaration order.
    std::uint8_t CellCount = 0;
    bool DefaultField = false;
    TBoard StartOwners;
    TBoard CellExists;
    std::int32_t ProgressPos = 0;
    std::int32_t ProgressTotal = 0;
    TPlayerRec Players[MaxPlayers + 1]{}; // 1..4
    std::int32_t SelCol = 0, SelRow = 0;
    std::int32_t MoveDX = 0, MoveDY = 0;
    std::int32_t FieldWidth = 0;
    std::int32_t FieldHeight = 0;
    std::int32_t CurLevel = 0;
    bool CurLightened = false;
    TBoard Owner;
    bool Stopped = false;
    std::uint8_t State = StateIdle;
    std::uint8_t Current = 0;
    std::uint8_t PlayerCount = 0;
    TCounts Counts;
    bool Delay = false;
    std::string Status; // at most 80 characters
    // Turns since the number of chips last changed.
    std::int32_t QuietTurns = 0;
    // Threads the computer's search may use; more than one shares the root moves out (same result).
    std::int32_t SearchThreads = 1;
    // The expert level's time for one move, in milliseconds.
    std::int32_t MoveTimeMs = 1000;
    // The steps of the running game end here; a new game clears it.
    bool AbortRequested = false;
    // The host starts a new game once no engine operation runs (RequestNewGame tells it).
    bool NewGameRequested = false;
    std::int32_t TraceDepth = 0;
    std::string TraceName;
    std::uint16_t MatchesWon[MaxPlayers + 1]{}; // 1..4
    // The winner is named with these; the window puts in the names and colours of its store.
    std::array<std::string, MaxPlayers + 1> PlayerNames{"", "Red", "Blue", "Green", "Yellow"};
    std::array<std::uint32_t, MaxPlayers + 1> PlayerColors = DefaultPlayerColors;

    TEngineEvent OnFieldInit;
    TEngineEvent OnBoardChanged;
    TEngineEvent OnScore;
    TEngineEvent OnStatus;
    TEngineEvent OnTurn;
    TEngineEvent OnProgress;
    TEngineEvent OnClear;
    TEngineEvent OnDeselect;
    TMoveEvent OnMove;
    TEngineEvent OnBreak;
    TCellEvent OnSelect;
    TCellEvent OnWinner;
    // Beside the twelve, bound once by the host and kept over the rebinding: the history took a move, started
    // a game, or moved its cursor.
    TEngineEvent OnHistoryChanged;

    void SetHost(TTurnHost* host) { Host = host; }
    // Asks the host for a new game with the current settings (NewGameRequested until it has started).
    void RequestNewGame();

    // Virtual operations in slot order.
    virtual void CancelSelection();
    virtual void ShowStatus(const std::string& text);
    virtual std::int16_t TotalChips(const TCounts& counts) const;
    virtual std::int16_t Evaluate(const TCounts& counts, std::uint8_t player) const;
    virtual void NextPlayer();
    // Entry point: a new game with the current settings; call with no engine operation running.
    virtual void StartGame();
    virtual void InitField();
    virtual void ApplyMove(std::int32_t col, std::int32_t row, std::int32_t dx, std::int32_t dy, TBoard& board,
                           TCounts& counts) const;
    // The plain minimax as the rules define it; ComputerMove plays through the fast search,
    // which reaches the same value and candidates.
    virtual std::int32_t Search(TBoard board, std::uint8_t depth, std::uint8_t side, std::uint8_t me,
                                TCounts counts);
    virtual std::uint8_t FollowingPlayer(std::uint8_t player) const;
    virtual void CheckWinner();
    virtual void ComputerMove();
    virtual void CompleteMove();
    virtual void HumanMoveTo(std::int32_t col, std::int32_t row);
    virtual void HumanMoveFrom(std::int32_t col, std::int32_t row);
    virtual void AwaitHuman();
    // Entry point: a click on a cell of the active presenter.
    virtual void Click(std::int32_t col, std::int32_t row);

    // Entry point for a host that runs steps: the step the last one left, unless a display holds
    // the turn (it is then scheduled when the last hold goes) or the game was stopped.
    void RunStep();
    bool StepPending() const { return next_ != TStep::None; }
    // A presenter that shows an event for a while holds the turn: the next step waits for it.
    void HoldTurn() { ++holds_; }
    void ReleaseTurn();
    int TurnHolds() const { return holds_; }
    // "Stop": the search ends (and is waited for) without a move, no step follows, the game is over.
    void Stop();
    // Ends a search that runs, and waits for its thread; its result is dropped.
    void CancelSearch();
    // A search runs on its thread.
    bool Thinking() const { return thinker_.joinable(); }
    // The host's tick while the computer thinks apart: the progress the search published, raised as
    // OnProgress when it moved on.
    void PollProgress();
    // The one point where a search learns that it is to end.
    bool StopRequested() const { return searchToken_.stop_requested(); }
    // A human slot is to move and may choose a chip or its target.
    bool HumanToMove() const
    {
        return (State == StateAwaitFrom || State == StateAwaitTo) && Current >= 1 && Current <= MaxPlayers &&
               Players[Current].Kind == KindHuman;
    }
    virtual void AnnounceMove(std::int32_t fromCol, std::int32_t fromRow, std::int32_t toCol, std::int32_t toRow,
                              std::uint8_t byHuman);

    void Fault(const std::string& text);
    void EnterTrace(const char* label);
    void LeaveTrace();
    std::uint8_t LastSurvivor() const;
    std::uint8_t MostChips() const;
    std::uint8_t CountActivePlayers() const;

    // The legality rule: a chip at (col, row) may go to (col + dx, row + dy) on this board.
    bool IsTarget(const TBoard& board, std::int32_t col, std::int32_t row, std::int32_t dx, std::int32_t dy) const;
    bool HasMove(const TBoard& board, std::uint8_t player) const;
    // Calls visit(col, row, dx, dy) for every legal move of the player in generation order: sources
    // column by column, offsets dx -2..2 then dy -2..2. A visit that returns false ends the walk.
    template <typename Visit>
    void ForEachMove(const TBoard& board, std::uint8_t player, Visit&& visit) const
    {
        field_rules::ForEachMove(FieldWidth, FieldHeight, CellExists, board, player, std::forward<Visit>(visit));
    }
    // Some player in the turn order with chips can still move.
    bool AnyoneCanMove(const TBoard& board, const TCounts& counts) const;
    // How a game ends in the position on the field (Owner, Counts) after `quietTurns` turns without a chip added,
    // `repeated` when it has come round the third time: the one end test of play, undo, redo and a history read back.
    TGameEnd EndIn(std::int32_t quietTurns, bool repeated) const;
    // The root loop of a computer turn for Current, without the draw among the candidates: the rules' plain
    // minimax on the engine, or the computer's search (ChooseComputerMove) on a snapshot of the position in play
    // with the engine's tables. With reportProgress it publishes its progress per move (raised as OnProgress at
    // once on the engine's thread) and returns Count 0 when stopped.
    enum class SearchKind { Reference, Fast };
    TRootChoice ChooseMove(SearchKind kind, bool reportProgress);
    // What the computer's search of the position in play is given: Current to move at CurLevel, with the
    // engine's field, slots, threads and time, and for the expert the positions of the game its search could repeat.
    TSearchSnapshot Snapshot() const;
    // The engine's search tables: its pool, bounds and the expert's state, which no other engine shares.
    TSearchTables& SearchTables() { return *tables_; }
    // The token that stops the engine's search (CancelSearch, Stop).
    std::stop_token SearchStop() const { return searchToken_; }

    // The moves of the game in play, for undo and redo; the position at its cursor is the one on the field.
    TGameHistory History;
    // The winner of the game that ended last (0 a draw), which an undo after the end takes back; -1 while a game
    // runs or none has ended.
    int EndedWith = -1;
    TGameEnd EndedBy = TGameEnd::None;
    // A human takes part and a position where one was to move lies behind (ahead of) the one in play, on the
    // field and with the slots the history was played with.
    bool CanUndo() const;
    bool CanRedo() const;
    // Entry points: back to the last position in which a human was to move (a search is stopped first, a game
    // that ended is reopened), and forward again up to the next such position or the end. The presenter sees
    // OnClear, OnBoardChanged and OnScore, then the turn of the player to move; a computer then plays on.
    void Undo();
    void Redo();
    // Entry point: a game read back (its field, slots and history, checked by the history) goes on from the
    // position at the history's cursor, as Undo leaves it. False, and nothing changed, when it does not fit.
    bool Resume(const THistoryField& field, const TPlayerRec (&players)[MaxPlayers + 1], const TGameHistory& history);
    TGamePosition PositionInPlay() const;

private:
    // Its way out on an exception unwinds the depth without the check of LeaveTrace, and tells the host too.
    friend class TraceScope;
    // The history's side of the turns: a player is to move (or the game ended), a move is carried out.
    void NoteTurn();
    void NoteMove(std::int32_t col, std::int32_t row, std::int32_t dx, std::int32_t dy);
    void PlayFrom(const TGamePosition& position);
    void StepHistory(bool back);
    struct PendingMove {
        bool Made = false;
        TGamePosition Before;
        std::int32_t Col = 0, Row = 0, DX = 0, DY = 0;
    };
    PendingMove pending_;
    bool historyOpen_ = false;
    // The field and slots the history was played with: once the settings change them it cannot be replayed.
    THistoryField historyField_;
    TPlayerRec historyPlayers_[MaxPlayers + 1]{};
    bool HistoryFits() const;

    enum class TStep : std::uint8_t { None, NextPlayer, CompleteMove, FinishHumanMove };
    // The turn state of a chain begun afresh (a new game, a position of the history played on): no step pending,
    // neither stopped nor aborted, the turn about to be given.
    void ResetTurn();
    // StartGame's traced part, up to its first step.
    void StartChain();
    void Schedule(TStep step);
    // Without a host that runs steps: the steps left, one after another, in this loop.
    void RunSteps();
    void RunPendingStep();
    void FinishHumanMove();
    // The computer's move from the search's candidates: the draw among them and the move shown.
    void PlayChoice(const TRootChoice& choice);
    void StartThinking();
    void ThinkingDone(std::uint64_t serial, const TRootChoice& choice);
    void ReportProgress(std::int32_t pos, std::int32_t total);
    class Publisher;
    TRootChoice ChooseReferenceMove(TProgressPublisher* publisher);
    bool RunsSteps() const { return Host && Host->RunsSteps(); }

    std::int32_t lastTotal_ = 0; // chips on the field at the last end-of-game test
    // The position at the history's cursor came round the third time (History.Occurrences).
    bool repeated_ = false;
    // The end-of-game test of the position in play, without counting a turn.
    TGameEnd EndOfGame() const { return EndIn(QuietTurns, repeated_); }
    TStep next_ = TStep::None;
    int holds_ = 0;
    bool running_ = false; // RunSteps is on the stack

    // The search: its stop, its thread and what it publishes while it runs apart.
    std::stop_source search_;
    std::stop_token searchToken_ = search_.get_token();
    std::jthread thinker_;
    bool apart_ = false;
    std::uint64_t searchSerial_ = 0;
    std::atomic<std::int32_t> publishedPos_{0}, publishedTotal_{0};
    // The posted result of a search finds the engine gone once this is.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    std::unique_ptr<TSearchTables> tables_;

    TTurnHost* Host = nullptr;
};

// Enter on construction, leave on every way out.
class TraceScope {
public:
    TraceScope(TGkuvek& engine, const char* label) : engine_(engine), unwinding_(std::uncaught_exceptions())
    {
        engine_.EnterTrace(label);
    }
    ~TraceScope() noexcept(false);
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

private:
    TGkuvek& engine_;
    int unwinding_; // exceptions already in flight when the scope was entered
};

// Raises an event if it is bound. The handler runs from a copy: a handler may rebind the events (a
// tab change) while it still runs.
template <typename Event, typename... Args>
void Raise(const Event& event, Args&&... args)
{
    if (event) {
        const Event running = event;
        running(std::forward<Args>(args)...);
    }
}

#include "computer_search.h"
#include "expert_search.h"
#include "random.h"
#include "search_tables.h"
#include "tgkuvek.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace {
constexpr std::size_t StatusLength = 80;
}

TraceScope::~TraceScope() noexcept(false)
{
    // Never throw over an exception that is already unwinding the chain.
    if (std::uncaught_exceptions() > unwinding_) {
        if (--engine_.TraceDepth == 0 && engine_.Host)
            engine_.Host->ChainUnwound();
        return;
    }
    engine_.LeaveTrace();
}

TGkuvek::~TGkuvek() { CancelSearch(); }

void TGkuvek::EnterTrace(const char* label)
{
    TraceName = label;
    if (++TraceDepth > TraceLimit)
        AbortRequested = true;
}

void TGkuvek::LeaveTrace()
{
    if (--TraceDepth < 0)
        throw std::runtime_error("DEPTH IS NEG");
    if (TraceDepth == 0 && Host)
        Host->ChainUnwound();
}

void TGkuvek::RequestNewGame()
{
    NewGameRequested = true;
    if (Host)
        Host->GameRequested();
}

void TGkuvek::ShowStatus(const std::string& text)
{
    Status = text.substr(0, StatusLength);
    Raise(OnStatus, this);
}

void TGkuvek::Fault(const std::string& text)
{
    Status = text.substr(0, StatusLength);
    Raise(OnBreak, this);
}

void TGkuvek::Click(std::int32_t col, std::int32_t row)
{
    if (TraceDepth > 0) {
        Fault("UDODISH CALL TO MAIN");
        return;
    }
    if (State == StateIdle || Stopped)
        return;
    if (col < 1 || col > FieldWidth || row < 1 || row > FieldHeight)
        return;
    {
        const TraceScope trace(*this, "MAIN");
        switch (State) {
        case StateShowingMove: CompleteMove(); break;
        case StateAwaitTo: HumanMoveTo(col, row); break;
        case StateAwaitFrom: HumanMoveFrom(col, row); break;
        default: break;
        }
    }
    RunSteps();
}

void TGkuvek::StartGame()
{
    CancelSearch();
    PrepareSearch(*this);
    {
        const TraceScope trace(*this, "INIT");
        StartChain();
    }
    RunSteps();
}

void TGkuvek::Schedule(TStep step)
{
    if (Stopped || AbortRequested)
        return;
    next_ = step;
    if (RunsSteps() && holds_ == 0)
        Host->ScheduleStep();
}

void TGkuvek::RunPendingStep()
{
    const TStep step = std::exchange(next_, TStep::None);
    if (Stopped || AbortRequested)
        return;
    switch (step) {
    case TStep::NextPlayer: NextPlayer(); break;
    case TStep::CompleteMove: CompleteMove(); break;
    case TStep::FinishHumanMove: FinishHumanMove(); break;
    case TStep::None: break;
    }
}

void TGkuvek::RunStep()
{
    if (holds_ > 0)
        return;
    // Asked for from inside an engine operation (a modal box's loop): the step waits for the next turn.
    if (TraceDepth > 0) {
        if (next_ != TStep::None && RunsSteps())
            Host->ScheduleStep();
        return;
    }
    RunPendingStep();
}

void TGkuvek::RunSteps()
{
    // A host that runs steps is asked for each of them; here only a handler's nested entry could
    // find a loop already running, and that loop goes on with what it left.
    if (RunsSteps() || running_)
        return;
    running_ = true;
    while (next_ != TStep::None && holds_ == 0 && TraceDepth == 0)
        RunPendingStep();
    running_ = false;
}

void TGkuvek::ReleaseTurn()
{
    if (holds_ == 0 || --holds_ > 0)
        return;
    if (next_ == TStep::None) {
        // The step that follows tells when it has returned; without one, the end of the display is the news.
        if (TraceDepth == 0 && Host)
            Host->ChainUnwound();
        return;
    }
    if (RunsSteps())
        Host->ScheduleStep();
    else
        RunSteps();
}

void TGkuvek::Stop()
{
    CancelSearch();
    AbortRequested = true;
    Stopped = true;
    State = StateIdle;
    next_ = TStep::None;
}

void TGkuvek::ResetTurn()
{
    AbortRequested = false;
    next_ = TStep::None;
    Stopped = false;
    State = StateThinking;
}

void TGkuvek::StartChain()
{
    ResetTurn();
    Fault("STARTING");
    Randomize();
    // A store edited by hand can hold any size; the rules need 2..11 x 2..9.
    FieldWidth = std::clamp(FieldWidth, 2, MaxColumns);
    FieldHeight = std::clamp(FieldHeight, 2, MaxRows);
    PlayerCount = MaxPlayers;
    Current = MaxPlayers;
    Raise(OnClear, nullptr);
    // The clear ended every display of the last game: none holds the new one.
    holds_ = 0;
    InitField();
    QuietTurns = 0;
    lastTotal_ = TotalChips(Counts);
    historyOpen_ = false;
    pending_ = {};
    EndedWith = -1;
    EndedBy = TGameEnd::None;
    repeated_ = false;
    Schedule(TStep::NextPlayer);
}

void TGkuvek::AwaitHuman() { State = StateAwaitFrom; }

void TGkuvek::CancelSelection()
{
    State = StateAwaitFrom;
    Raise(OnDeselect, this);
}

void TGkuvek::HumanMoveFrom(std::int32_t col, std::int32_t row)
{
    const TraceScope trace(*this, "HMOVFROM");
    if (Owner(col, row) != Current)
        return;
    SelCol = col;
    SelRow = row;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            if (IsTarget(Owner, col, row, dx, dy)) {
                State = StateAwaitTo;
                Raise(OnSelect, col, row, this);
                return;
            }
}

void TGkuvek::HumanMoveTo(std::int32_t col, std::int32_t row)
{
    const TraceScope trace(*this, "HMOVTO");
    if (col == SelCol && row == SelRow) {
        CancelSelection();
        return;
    }
    if (Owner(col, row) == Current) {
        Raise(OnDeselect, this);
        HumanMoveFrom(col, row);
        return;
    }
    const int dx = col - SelCol, dy = row - SelRow;
    if (Owner(col, row) != 0 || CellExists(col, row) == 0 || dx < -2 || dx > 2 || dy < -2 || dy > 2)
        return;
    MoveDX = dx;
    MoveDY = dy;
    NoteMove(SelCol, SelRow, MoveDX, MoveDY);
    ApplyMove(SelCol, SelRow, MoveDX, MoveDY, Owner, Counts);
    // The move is carried out; clicks wait for the next turn while it is shown.
    State = StateMoveDone;
    AnnounceMove(SelCol, SelRow, col, row, 1);
    Schedule(TStep::FinishHumanMove);
}

void TGkuvek::FinishHumanMove()
{
    const TraceScope trace(*this, "HMOVEND");
    Raise(OnScore, this);
    if (AbortRequested)
        return;
    CheckWinner();
    Schedule(TStep::NextPlayer);
}

void TGkuvek::NextPlayer()
{
    if (Stopped)
        return;
    const TraceScope trace(*this, "NEXTPLR");
    Current = FollowingPlayer(Current);
    if (HasMove(Owner, Current)) {
        NoteTurn();
        // The test after the move could not know whose turn it would be: a position that came round the third time
        // ends the game here, the turn counted once already.
        if (repeated_) {
            --QuietTurns;
            CheckWinner();
            return;
        }
        Raise(OnTurn, this);
        if (AbortRequested)
            return;
        const TPlayerRec& slot = Players[Current];
        switch (slot.Kind) {
        case KindComputer:
            CurLightened = slot.Lightened;
            // Past the expert a hand-edited level still means the deepest of the five.
            CurLevel = slot.Level == ExpertLevel ? ExpertLevel : std::clamp<int>(slot.Level, 1, 5);
            State = StateThinking;
            ComputerMove();
            break;
        case KindHuman: AwaitHuman(); break;
        default: Schedule(TStep::NextPlayer); break;
        }
        return;
    }
    Raise(OnBoardChanged, this);
    Raise(OnScore, this);
    CheckWinner();
    // When the pass ended the game the status keeps the result.
    if (!Stopped)
        ShowStatus("NO MOVES");
    Schedule(TStep::NextPlayer);
}

void TGkuvek::CompleteMove()
{
    const TraceScope trace(*this, "SCMV");
    // Carried out once: a second click on the move shown finds the turn done.
    State = StateMoveDone;
    NoteMove(SelCol, SelRow, MoveDX, MoveDY);
    ApplyMove(SelCol, SelRow, MoveDX, MoveDY, Owner, Counts);
    Raise(OnBoardChanged, this);
    Raise(OnScore, this);
    CheckWinner();
    Schedule(TStep::NextPlayer);
}

std::uint8_t TGkuvek::MostChips() const
{
    int best = 0, bestCount = -1;
    bool tied = false;
    for (int p = 1; p <= PlayerCount; ++p) {
        if (Counts[p] > bestCount) {
            best = p;
            bestCount = Counts[p];
            tied = false;
        } else if (Counts[p] == bestCount) {
            tied = true;
        }
    }
    return tied ? 0 : static_cast<std::uint8_t>(best);
}

std::uint8_t TGkuvek::LastSurvivor() const
{
    int survivor = 0;
    for (int p = 1; p <= PlayerCount; ++p) {
        if (Counts[p] == 0)
            continue;
        if (survivor != 0)
            return 0;
        survivor = p;
    }
    return static_cast<std::uint8_t>(survivor);
}

void TGkuvek::CheckWinner()
{
    const TraceScope trace(*this, "TWNR");
    auto finish = [this](std::uint8_t winner, const std::string& text) {
        ShowStatus(text);
        State = StateIdle;
        Stopped = true;
        EndedWith = winner;
        NoteTurn();
        Raise(OnWinner, winner, 0, this);
        if (winner != 0)
            MatchesWon[winner] += 1;
        Raise(OnScore, this);
    };
    auto finishAsFull = [&] {
        const std::uint8_t w = MostChips();
        finish(w, w == 0 ? std::string("No winner.") : PlayerNames[w] + " has won !!!");
    };
    const std::int32_t total = TotalChips(Counts);
    QuietTurns = total == lastTotal_ ? QuietTurns + 1 : 0;
    lastTotal_ = total;
    const TGameEnd end = EndOfGame();
    if (end == TGameEnd::None)
        return;
    EndedBy = end;
    if (end == TGameEnd::LastSurvivor) {
        const std::uint8_t w = LastSurvivor();
        finish(w, PlayerNames[w] + " killed everybody !");
        return;
    }
    finishAsFull();
}

TGameEnd TGkuvek::EndIn(std::int32_t quietTurns, bool repeated) const
{
    if (TotalChips(Counts) == CellCount)
        return TGameEnd::Full;
    if (LastSurvivor() != 0)
        return TGameEnd::LastSurvivor;
    // Separate regions can leave empty cells that nobody can reach, and chips that only jump can
    // circle for ever: either game is over all the same.
    if (!AnyoneCanMove(Owner, Counts))
        return TGameEnd::NoMoves;
    if (repeated)
        return TGameEnd::Repetition;
    if (quietTurns >= StallTurns)
        return TGameEnd::Stall;
    return TGameEnd::None;
}

void TGkuvek::AnnounceMove(std::int32_t fromCol, std::int32_t fromRow, std::int32_t toCol, std::int32_t toRow,
                           std::uint8_t byHuman)
{
    Raise(OnMove, std::make_unique<TMoveRecord>(TMoveRecord{this, fromCol, fromRow, toCol, toRow, byHuman}));
}

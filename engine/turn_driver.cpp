#include "random.h"
#include "tgkuvek.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

std::atomic<bool> AbortRequested = false;
std::int32_t TraceDepth = 0;
std::string TraceName;
bool NewGameRequested = false;
std::uint16_t MatchesWon[MaxPlayers + 1] = {};

namespace {
constexpr std::size_t StatusLength = 80;
}

TraceScope::~TraceScope() noexcept(false)
{
    // Never throw over an exception that is already unwinding the chain.
    if (std::uncaught_exceptions() > unwinding_) {
        --TraceDepth;
        return;
    }
    engine_.LeaveTrace();
}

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
}

void TGkuvek::ProcessMessages()
{
    if (Host)
        Host->ProcessMessages();
}

bool TGkuvek::Terminated() const { return Host && Host->Terminated(); }

void TGkuvek::ShowStatus(const std::string& text)
{
    Status = text.substr(0, StatusLength);
    Raise(OnStatus, this);
    ProcessMessages();
}

void TGkuvek::Fault(const std::string& text)
{
    Status = text.substr(0, StatusLength);
    Raise(OnBreak, this);
    ProcessMessages();
}

void TGkuvek::Click(std::int32_t col, std::int32_t row)
{
    if (TraceDepth > 0) {
        Fault("UDODISH CALL TO MAIN");
        return;
    }
    if (State == StateIdle || Stopped)
        return;
    const TraceScope trace(*this, "MAIN");
    if (col < 1 || col > FieldWidth || row < 1 || row > FieldHeight)
        return;
    switch (State) {
    case StateShowingMove: CompleteMove(); break;
    case StateAwaitTo: HumanMoveTo(col, row); break;
    case StateAwaitFrom: HumanMoveFrom(col, row); break;
    default: break;
    }
}

void TGkuvek::StartGame()
{
    {
        const TraceScope trace(*this, "INIT");
        StartChain();
    }
    while (!Host && ChainCut)
        ContinueChain();
}

void TGkuvek::StartChain()
{
    AbortRequested = false;
    ChainCut = false;
    Fault("STARTING");
    Randomize();
    // A store edited by hand can hold any size; the rules need 2..11 x 2..9.
    FieldWidth = std::clamp(FieldWidth, 2, MaxColumns);
    FieldHeight = std::clamp(FieldHeight, 2, MaxRows);
    PlayerCount = MaxPlayers;
    Current = MaxPlayers;
    Raise(OnClear, nullptr);
    ProcessMessages();
    Stopped = false;
    State = StateThinking;
    InitField();
    QuietTurns = 0;
    lastTotal_ = TotalChips(Counts);
    historyOpen_ = false;
    pending_ = {};
    EndedWith = -1;
    NextPlayer();
}

void TGkuvek::ContinueChain()
{
    if (!std::exchange(ChainCut, false) || Stopped || State == StateIdle || Terminated())
        return;
    NextPlayer();
}

void TGkuvek::AwaitHuman() { State = StateAwaitFrom; }

void TGkuvek::CancelSelection()
{
    State = StateAwaitFrom;
    Raise(OnDeselect, this);
    ProcessMessages();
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
        ProcessMessages();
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
    AnnounceMove(SelCol, SelRow, col, row, 1);
    if (AbortRequested)
        return;
    Raise(OnScore, this);
    if (AbortRequested)
        return;
    CheckWinner();
    // A winning move has ended the game (Idle); only a running game sets up the next turn.
    if (!Stopped)
        State = StateMoveDone;
    NextPlayer();
    ProcessMessages();
}

void TGkuvek::NextPlayer()
{
    if (Stopped || Terminated())
        return;
    // Another turn could pass the depth limit, whose abort would leave the game hanging: the chain
    // ends here instead, before the next player is chosen, and the host goes on from there.
    if (TraceDepth > TraceLimit - TurnDepth) {
        // The state the chain leaves behind (a computer's move shown) is done with: a click before the
        // fresh chain must not carry that move out again.
        State = StateMoveDone;
        ChainCut = true;
        return;
    }
    const TraceScope trace(*this, "NEXTPLR");
    Current = FollowingPlayer(Current);
    if (HasMove(Owner, Current)) {
        TakeTurn();
        return;
    }
    Raise(OnBoardChanged, this);
    ProcessMessages();
    Raise(OnScore, this);
    ProcessMessages();
    CheckWinner();
    // When the pass ended the game the status keeps the result.
    if (!Stopped)
        ShowStatus("NO MOVES");
    NextPlayer();
}

void TGkuvek::TakeTurn()
{
    NoteTurn();
    Raise(OnTurn, this);
    ProcessMessages();
    if (AbortRequested)
        return;
    const TPlayerRec& slot = Players[Current];
    switch (slot.Kind) {
    case KindComputer:
        CurLightened = slot.Lightened;
        CurLevel = std::clamp<int>(slot.Level, 1, 5);
        State = StateThinking;
        ComputerMove();
        break;
    case KindHuman: AwaitHuman(); break;
    default: NextPlayer(); break;
    }
}

void TGkuvek::CompleteMove()
{
    const TraceScope trace(*this, "SCMV");
    NoteMove(SelCol, SelRow, MoveDX, MoveDY);
    ApplyMove(SelCol, SelRow, MoveDX, MoveDY, Owner, Counts);
    Raise(OnBoardChanged, this);
    Raise(OnScore, this);
    ProcessMessages();
    CheckWinner();
    if (Terminated() || AbortRequested || Stopped)
        return;
    NextPlayer();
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
        ProcessMessages();
    };
    auto finishAsFull = [&] {
        const std::uint8_t w = MostChips();
        finish(w, w == 0 ? std::string("No winner.") : std::string(PlayerNames[w]) + " has won !!!");
    };
    const std::int32_t total = TotalChips(Counts);
    QuietTurns = total == lastTotal_ ? QuietTurns + 1 : 0;
    lastTotal_ = total;
    if (total == CellCount) {
        finishAsFull();
        return;
    }
    if (const std::uint8_t w = LastSurvivor(); w != 0) {
        finish(w, std::string(PlayerNames[w]) + " killed everybody !");
        return;
    }
    // Separate regions can leave empty cells that nobody can reach, and chips that only jump can
    // circle for ever: either game is over all the same.
    if (!AnyoneCanMove(Owner, Counts) || QuietTurns >= StallTurns)
        finishAsFull();
}

void TGkuvek::AnnounceMove(std::int32_t fromCol, std::int32_t fromRow, std::int32_t toCol, std::int32_t toRow,
                           std::uint8_t byHuman)
{
    Raise(OnMove, std::make_unique<TMoveRecord>(TMoveRecord{this, fromCol, fromRow, toCol, toRow, byHuman}));
    ProcessMessages();
}

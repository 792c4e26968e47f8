#pragma once
#include "address_lockout.h"
#include "announcement.h"
#include "frame_reader.h"
#include "protocol.h"

#include <board.h>
#include <tgkuvek.h>
#include <turn_host.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QTimer;
class TGameAnnouncer;

// How a seat of a hosted game is filled.
// Local: a human at the host's own screen, whose moves are the host's clicks (LocalClick).
enum class TSeatKind { None, Computer, Network, Local };
struct TSeatPlan {
    TSeatKind Kind = TSeatKind::None;
    int Level = 3; // a computer's level (1-5, 6 the expert)
    bool Lightened = false;
};

struct THostConfig {
    QHostAddress Address = QHostAddress::Any;
    quint16 Port = 7373; // 0 picks a free port
    QString Code;        // empty: a new random code
    int Width = 9, Height = 9;
    std::array<TSeatPlan, MaxPlayers + 1> Seats{}; // 1..4
    int Games = 1;
    // A network seat whose player left is played by a computer of AwayLevel after AwayMs.
    int AwayMs = 60000;
    int AwayLevel = 3;
    int AuthTimeoutMs = 10000;
    int MoveTimeMs = 1000;
    // Every joiner confirms each requested move it received, for the latency report.
    bool MeasureLatency = false;
    QString AppVersion;
    // While seats are free, the game is announced on the local network (never when listening on loopback).
    bool Announce = true;
    quint16 AnnouncePort = ::AnnouncePort;
    QString HostName; // in the announcement; empty: the machine's name
    int SilenceMs = ::SilenceMs;
    // Milliseconds of a steady clock; tests move it by hand for the lock-out.
    std::function<std::int64_t()> Clock;
    // The first game starts by itself once every network seat is taken; else at StartNow.
    bool AutoStart = true;
    // The names of the players of the local seats.
    std::array<QString, MaxPlayers + 1> LocalNames{};
    // A custom field (holes and start chips); absent: the default field of Width x Height.
    std::optional<TBoard> StartOwners, CellExists;
    // A hosted game taken up again after the host's restart: the network seats' tokens and names as they were. A
    // seat with a kept token waits for the player who holds it and is given to nobody else.
    std::array<QByteArray, MaxPlayers + 1> SeatTokens{};
    std::array<QString, MaxPlayers + 1> SeatNames{};
};

enum class TSeatState { Unused, Waiting, Playing, Away, Computer };

// A hosted game: the host's engine plays every game, network seats are played by the joiners' requests, which
// are checked by the rules first. The window and kuvek-cli drive it alike; what changes comes as signals.
class TNetHost final : public QObject, public TTurnHost {
    Q_OBJECT
public:
    explicit TNetHost(THostConfig config, QObject* parent = nullptr);
    ~TNetHost() override;

    // Starts listening; false with the reason when the address cannot be had.
    bool Listen(QString* error);
    void StopHosting();
    // Starts the first game now: the network seats still waiting are played by a computer of `level`.
    void StartNow(int level);
    // A click of the host's own player on the board; false when no local seat is to move.
    bool LocalClick(int col, int row);
    bool LocalToMove() const;
    bool Running() const { return gameRunning_; }
    // The local player asks to take the last move back; the others are asked first.
    void LocalUndo();
    // The local players' answer to undoAsked.
    void AnswerUndo(bool allow);
    // A seat waiting for its player who left: milliseconds left before the computer takes it, else -1.
    int AwayLeftMs(int seat) const;
    quint16 Port() const;
    QHostAddress Address() const;
    const QString& Code() const { return config_.Code; }
    const THostConfig& Config() const { return config_; }

    TSeatState SeatState(int seat) const { return seats_[seat].state; }
    QString SeatName(int seat) const { return seats_[seat].name; }
    // The token a network seat's player rejoins with; empty while nobody took it.
    const QByteArray& SeatToken(int seat) const { return seats_[seat].token; }
    TGkuvek& Engine() { return engine_; }
    int GamesEnded() const { return gamesEnded_; }
    bool AllGamesEnded() const { return gamesEnded_ >= config_.Games; }
    // Each game's moves as (player, from, to), in the order played, for the current game.
    struct PlayedMove {
        int Player, FromCol, FromRow, ToCol, ToRow;
        bool operator==(const PlayedMove&) const = default;
    };
    const std::vector<PlayedMove>& Moves() const { return moves_; }
    QString ScoreLine() const;
    // The time from each move request's arrival to its confirmation by the last joiner, in milliseconds.
    const std::vector<double>& Latencies() const { return latencies_; }
    // Where the game is announced: empty when it is not.
    QStringList AnnounceTargets() const;
    // Open connections, authenticated or not.
    int Connections() const { return int(peers_.size()); }

    bool RunsSteps() const override { return true; }
    void ScheduleStep() override;
    void Post(std::function<void()> call) override;
    void ShowError(const std::string& text) override;

signals:
    void seatsChanged();
    void gameStarted(int game);
    void movePlayed(int player, int fromCol, int fromRow, int toCol, int toRow);
    void gameEnded(int game, const QString& line);
    void allGamesEnded(const QString& scoreLine);
    void undoDone();
    // A network player asks to take the last move back: the local players answer with AnswerUndo.
    void undoAsked(int player);
    void undoRefused();

private:
    struct Peer;
    struct Seat {
        TSeatState state = TSeatState::Unused;
        QString name;
        QByteArray token;
        QHostAddress address;
        Peer* peer = nullptr;
        QTimer* away = nullptr;
        long lastAsk = -1; // movesPlayed_ at the seat's last undo ask: no new ask before another move
    };

    Q_INVOKABLE void RunPosted();
    void Accept();
    void Beat();
    void ReadFrom(Peer* peer);
    void Handle(Peer* peer, const QCborMap& message);
    void HandleHello(Peer* peer, const QCborMap& message);
    void HandleProof(Peer* peer, const QCborMap& message);
    void HandleMove(Peer* peer, const QCborMap& message);
    void HandleUndo(Peer* peer);
    // An undo asked by `seat`; false when it cannot be asked now.
    bool AskUndo(int seat);
    void HandleUndoAnswer(Peer* peer, const QCborMap& message);
    void HandleSeen(Peer* peer, const QCborMap& message);
    void Refuse(Peer* peer, QLatin1String why);
    void Close(Peer* peer);
    void Dropped(Peer* peer);
    void SeatAway(int seat);
    void SeatToComputer(int seat);
    void Send(Peer* peer, const QCborMap& message);
    void Broadcast(const QCborMap& message);
    QCborMap SeatsMessage() const;
    QCborMap StartMessage() const;
    QCborMap TurnMessage() const;
    void MaybeStart();
    void StartNextGame();
    void GameOver();
    void FinishUndo(bool done);
    void SetPlayers();
    // The engine's slots of the network seats as their players come and go.
    void ApplySeatKinds();
    std::int64_t Now() const;

    THostConfig config_;
    TGkuvek engine_;
    QTcpServer* server_;
    QTimer* beat_;
    std::unique_ptr<TGameAnnouncer> announcer_;
    std::vector<std::unique_ptr<Peer>> peers_;
    std::array<Seat, MaxPlayers + 1> seats_{};
    TAddressLockout lockout_;
    QElapsedTimer clock_;

    bool started_ = false, gameRunning_ = false;
    int gamesEnded_ = 0;
    int winner_ = -1;
    std::vector<PlayedMove> moves_;
    long movesPlayed_ = 0; // every move of the session, those taken back too
    std::array<double, MaxPlayers + 1> points_{};

    // The request being played, so that the move's message names it and its latency is measured.
    struct Pending {
        int id = -1;
        std::int64_t arrivedNs = 0;
    } request_;
    struct Awaited {
        std::int64_t arrivedNs = 0;
        std::vector<Peer*> waiting;
    };
    std::map<int, Awaited> awaited_; // by move number
    std::vector<double> latencies_;
    QElapsedTimer latencyClock_;

    // An undo asked for: by whom, and the humans still to answer.
    int undoBy_ = 0;
    std::vector<int> undoWaiting_;

    std::mutex postedLock_;
    std::deque<std::function<void()>> posted_;
    bool stepQueued_ = false;
};

#pragma once
#include "frame_reader.h"
#include "protocol.h"

#include <board.h>
#include <tgkuvek.h>

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <array>
#include <vector>

class QTcpSocket;
class QTimer;

struct TJoinConfig {
    QString Host; // a name or an IPv4/IPv6 address
    quint16 Port = 7373;
    QString Code;
    QString Name;
    // The computer that plays the seat, or none: the seat is then played by RequestMove.
    bool Computer = true;
    TPlayerRec Player{KindComputer, false, 3};
    int MoveTimeMs = 1000;
    // Allow every undo the host asks about.
    bool AllowUndo = true;
    // The player answers the host's undo asks (AnswerUndo) instead of AllowUndo answering them.
    bool AskUndo = false;
    // A seat's token from an earlier connection: the seat is taken back.
    QByteArray RejoinToken;
    QString AppVersion;
    int SilenceMs = ::SilenceMs;
    // A connection lost in a game (the host silent or the link cut) is tried again with the seat's token for
    // this long, a try every second; 0: the join ends with "The host has left."
    int RejoinMs = 0;
};

// Why a join ended before or without a game.
enum class TJoinRefusal { None, WrongCode, LockedOut, Full, OtherVersion, Lost, BadHost };

// A joiner of a hosted game: it proves the room code, takes a seat and keeps a copy of the host's game, which it
// shows as the host plays it. Its own moves are requests; the host's answer is what counts.
class TNetJoiner final : public QObject {
    Q_OBJECT
public:
    explicit TNetJoiner(TJoinConfig config, QObject* parent = nullptr);
    ~TNetJoiner() override;

    void Start();
    // Ends the connection as if the machine had gone away; the seat's token is kept for a rejoin.
    void Drop();

    int Seat() const { return seat_; }
    const QByteArray& Token() const { return token_; }
    // The copy of the game: field, chips and the player to move, exactly as the host last told.
    const TGkuvek& Copy() const { return copy_; }
    struct SeenMove {
        int Player, FromCol, FromRow, ToCol, ToRow;
        bool operator==(const SeenMove&) const = default;
    };
    // The moves of the current game in the order they arrived (an undo takes the moves back here too).
    const std::vector<SeenMove>& Moves() const { return moves_; }
    const QStringList& ResultLines() const { return results_; }
    const QString& ScoreLine() const { return score_; }
    TJoinRefusal Refusal() const { return refusal_; }
    // One line for the player: why the join failed or the connection ended.
    const QString& RefusalText() const { return refusalText_; }
    int RefusedMoves() const { return refusedMoves_; }
    bool Finished() const { return finished_; }
    // The game being played (from 1) and the number of the last move that arrived in it.
    int Game() const { return game_; }
    int LastMoveNumber() const { return lastMove_; }
    // Times the seat was taken back on a new connection after a lost one.
    int Rejoins() const { return rejoins_; }

    void RequestMove(int fromCol, int fromRow, int toCol, int toRow);
    void RequestUndo();
    // The answer to undoAsked, with AskUndo.
    void AnswerUndo(bool allow);
    // The seats as the host last told: "none", "waiting", "playing", "away" or "computer", the player's
    // name, a computer's level and, for one who left, the milliseconds before the computer takes the seat.
    struct SeatInfo {
        QString State, Name;
        int Level = 0, LeftMs = -1;
    };
    const std::array<SeatInfo, MaxPlayers + 1>& Seats() const { return seats_; }
    // The winner of the game that ended last (0 a draw), -1 while one is played.
    int Winner() const { return winner_; }
    // Sends raw bytes, for tests of what the host does with them.
    void SendRaw(const QByteArray& bytes);

signals:
    void joined(int seat);
    void refused(const QString& line);
    void seatsChanged();
    void gameStarted(int game);
    void turn(int player);
    void moveArrived(int player, int fromCol, int fromRow, int toCol, int toRow);
    void moveRefused();
    void undoAsked(int player);
    void undoResult(bool done);
    void gameEnded(const QString& line);
    void allGamesEnded(const QString& scoreLine);
    void hostLeft();
    // The connection was lost in a game and is being tried again; `rejoined` when the seat is back.
    void connectionLost();
    void rejoined(int seat);
    // Every message as it comes and goes, for a record of the conversation.
    void messageArrived(const QCborMap& message);
    void messageSent(const QCborMap& message);

private:
    void Connect();
    void Connected();
    void Beat();
    void Lost(const QString& text);
    void Read();
    void Handle(const QCborMap& message);
    void Fail(TJoinRefusal why, const QString& text);
    void PlayOwnTurn();
    void Send(const QCborMap& message);

    TJoinConfig config_;
    QTcpSocket* socket_;
    TFrameReader reader_;
    QByteArray nonce_;
    enum class Stage { Connecting, Challenged, Joined, Over } stage_ = Stage::Connecting;
    int seat_ = 0;
    QByteArray token_;
    TGkuvek copy_;
    std::vector<SeenMove> moves_;
    QStringList results_;
    QString score_;
    TJoinRefusal refusal_ = TJoinRefusal::None;
    QString refusalText_;
    int refusedMoves_ = 0;
    int nextId_ = 1;
    bool finished_ = false;
    int game_ = 0, lastMove_ = 0, rejoins_ = 0;
    std::array<SeatInfo, MaxPlayers + 1> seats_{};
    int winner_ = -1;
    QTimer* beat_;
    QElapsedTimer heard_, lastBeat_;
    // While a lost connection is tried again: since when, and when the present try began.
    bool rejoining_ = false;
    QElapsedTimer rejoinClock_, tryClock_;
    int attempt_ = 0;
};

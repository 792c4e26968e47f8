/*
 * Plays one seat of a game hosted on another machine, over a TCP socket. Start opens the
 * connection and the beat timer; from then on Read cuts the incoming bytes into messages and
 * Handle acts on them according to stage_, which goes from Connecting through Challenged to Joined
 * and ends at Over. The host decides everything: moves go out as requests, and the board in copy_
 * changes when the host's start, turn and end messages bring a new one. When the link breaks, Lost
 * and Beat try again for a limited time, with token_ to claim the same seat.
 */
#include "net_joiner.h"

#include "board_bytes.h"
#include "message_fields.h"
#include "messages.h"
#include "protocol.h"
#include "room_code.h"

#include <random.h>

#include <QCborArray>
#include <QTcpSocket>
#include <QTimer>

namespace {
// The "t" field is the type that Handle compares on arrival; callers add the other fields before
// sending.
QCborMap Message(QLatin1String type) { return QCborMap{{QStringLiteral("t"), QString(type)}}; }
}

TNetJoiner::TNetJoiner(TJoinConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)), socket_(new QTcpSocket(this)), beat_(new QTimer(this))
{
    connect(beat_, &QTimer::timeout, this, &TNetJoiner::Beat);
    token_ = config_.RejoinToken;
    copy_.SearchThreads = 1;
    copy_.MoveTimeMs = config_.MoveTimeMs;
    connect(socket_, &QTcpSocket::connected, this, &TNetJoiner::Connected);
    connect(socket_, &QTcpSocket::readyRead, this, &TNetJoiner::Read);
    // Connect, Fail and Drop set stage_ to something other than Joined before they abort the
    // socket, so closing it ourselves does not count here as losing the host.
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        if (stage_ == Stage::Joined && !finished_)
            Lost(QStringLiteral("The host has left."));
    });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // While the seat is being taken back, a try that fails is followed by the next one.
        if (stage_ == Stage::Connecting && !rejoining_)
            Fail(TJoinRefusal::Lost, QStringLiteral("Cannot reach the host: %1").arg(socket_->errorString()));
    });
}

TNetJoiner::~TNetJoiner() = default;

void TNetJoiner::Start()
{
    // In Qt a size of 0 means an unlimited read buffer; Read takes from it as much as reader_ has
    // room for.
    socket_->setReadBufferSize(0);
    Connect();
    beat_->start(PingMs);
    // A host proves itself within its own time to authenticate, and a little more.
    QTimer::singleShot(AuthTimeoutMs + 5000, this, [this] {
        // This one-shot timer covers the first join. Once a seat was lost and is being taken back,
        // or was taken back already, the limits in Beat apply instead.
        if ((stage_ == Stage::Connecting || stage_ == Stage::Challenged) && !rejoining_ && rejoins_ == 0)
            Fail(TJoinRefusal::Lost, QStringLiteral("The host does not answer."));
    });
}

void TNetJoiner::Connect()
{
    // Half a frame left from the old connection would otherwise be joined to the first bytes of
    // the new one.
    reader_ = TFrameReader{};
    // Must come before abort(), which can emit disconnected during the call: with stage_ still
    // Joined that would lead into Lost again.
    stage_ = Stage::Connecting;
    tryClock_.start();
    socket_->abort();
    socket_->connectToHost(config_.Host, config_.Port);
}

// Called while Joined, on a disconnect or on silence. Without time to rejoin it ends the session,
// refused coming before hostLeft; otherwise the first new try is made at once and Beat makes the
// later ones.
void TNetJoiner::Lost(const QString& text)
{
    if (config_.RejoinMs <= 0 || finished_) {
        Fail(TJoinRefusal::Lost, text);
        emit hostLeft();
        return;
    }
    rejoining_ = true;
    // Started once per loss and not per try, so RejoinMs limits all tries together.
    rejoinClock_.start();
    stage_ = Stage::Connecting;
    emit connectionLost();
    Connect();
}

void TNetJoiner::Beat()
{
    // A beat long overdue means this joiner was busy (its computer thinking), not that the host fell silent:
    // what the host sent meanwhile is still to be read.
    if (!lastBeat_.isValid() || lastBeat_.elapsed() > 3 * PingMs)
        heard_.start();
    // Restarted after the check above, which needs the time since the previous beat.
    lastBeat_.start();
    if (stage_ == Stage::Joined) {
        if (heard_.isValid() && heard_.elapsed() > config_.SilenceMs)
            return Lost(QStringLiteral("The host has left."));
        return Send(Message(msg::Ping));
    }
    if (!rejoining_ || stage_ == Stage::Over)
        return;
    // With a RejoinMs of 60000, the first beat more than a minute after the loss gives up, however
    // many tries were made.
    if (rejoinClock_.elapsed() > config_.RejoinMs) {
        rejoining_ = false;
        Fail(TJoinRefusal::Lost, QStringLiteral("The host has left."));
        emit hostLeft();
        return;
    }
    // A try whose packets go nowhere (the link is still cut) is given up for a new one.
    if (socket_->state() == QAbstractSocket::UnconnectedState || tryClock_.elapsed() > 3000)
        Connect();
}

void TNetJoiner::Drop()
{
    // Over is set before the abort, so leaving on purpose emits neither refused nor hostLeft, and
    // Beat does nothing more.
    stage_ = Stage::Over;
    socket_->abort();
}

void TNetJoiner::Connected()
{
    // Messages are small and players wait for them, so they go out without being held back to be
    // merged.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // A new nonce for each connection, so a host's proof from an earlier one does not fit this
    // one.
    nonce_ = SecureRandomBytes(NonceBytes);
    QCborMap hello = Message(msg::Hello);
    hello.insert(QStringLiteral("v"), ProtocolVersion);
    hello.insert(QStringLiteral("app"), config_.AppVersion);
    hello.insert(QStringLiteral("name"), CleanName(config_.Name));
    hello.insert(QStringLiteral("nonce"), nonce_);
    Send(hello);
}

// Without a connection the message is dropped, not queued, and messageSent is not emitted.
void TNetJoiner::Send(const QCborMap& message)
{
    if (socket_->state() != QAbstractSocket::ConnectedState)
        return;
    socket_->write(EncodeFrame(message));
    emit messageSent(message);
}

void TNetJoiner::SendRaw(const QByteArray& bytes) { socket_->write(bytes); }

// Complete messages are handled before more bytes are taken, so no more than Room() bytes are
// appended at a time. The stage is tested on each round because handling a message may end the
// session, and what is still buffered must then be left alone.
void TNetJoiner::Read()
{
    heard_.start();
    while (stage_ != Stage::Over) {
        if (std::optional<QCborMap> message = reader_.Next()) {
            Handle(*message);
            continue;
        }
        if (reader_.Failed())
            return Fail(TJoinRefusal::BadHost, QStringLiteral("The host sent what no Kuvek host sends."));
        if (socket_->bytesAvailable() == 0)
            return;
        reader_.Append(socket_->read(reader_.Room()));
    }
}

// The first reason stays: a later call, for instance from a signal handler, changes neither
// refusal_ nor its text.
void TNetJoiner::Fail(TJoinRefusal why, const QString& text)
{
    if (stage_ == Stage::Over && refusal_ != TJoinRefusal::None)
        return;
    stage_ = Stage::Over;
    beat_->stop();
    refusal_ = why;
    refusalText_ = text;
    socket_->abort();
    emit refused(text);
}

// A refusal is accepted at any stage. Before Joined exactly one type is expected next, and
// anything else ends the session; after it the type selects the block, and bad fields in most of
// them end the session too.
void TNetJoiner::Handle(const QCborMap& m)
{
    emit messageArrived(m);
    const QString type = m.value(QStringLiteral("t")).toString();
    const auto bad = [this] { Fail(TJoinRefusal::BadHost, QStringLiteral("The host sent what no Kuvek host sends.")); };
    if (type == msg::Refused) {
        const QString why = m.value(QStringLiteral("why")).toString();
        if (why == msg::OtherVersion)
            return Fail(TJoinRefusal::OtherVersion, QStringLiteral("The host runs Kuvek %1, you run %2")
                                                         .arg(m.value(QStringLiteral("app")).toString().left(MaxNameLength),
                                                              config_.AppVersion));
        if (why == msg::LockedOut)
            return Fail(TJoinRefusal::LockedOut,
                        QStringLiteral("Too many wrong room codes from this address: try again in a minute."));
        if (why == msg::Full)
            return Fail(TJoinRefusal::Full, QStringLiteral("The game is full."));
        return Fail(TJoinRefusal::WrongCode, QStringLiteral("Wrong room code."));
    }
    if (stage_ == Stage::Connecting) {
        const std::optional<QByteArray> nonce = BytesField(m, QLatin1String("nonce"), NonceBytes);
        if (type != msg::Challenge || !nonce)
            return bad();
        QCborMap proof = Message(msg::Proof);
        proof.insert(QStringLiteral("mac"), JoinerProof(config_.Code, *nonce, nonce_));
        // On a first join token_ is normally empty and is left out; a kept one asks for the seat
        // it belongs to.
        if (token_.size() == TokenBytes)
            proof.insert(QStringLiteral("token"), token_);
        // From here nonce_ holds the host's nonce followed by ours, which is why the welcome check
        // splits it with left and mid. The joiner's proof above needs ours alone, so this must
        // come after it.
        nonce_ = *nonce + nonce_;
        stage_ = Stage::Challenged;
        return Send(proof);
    }
    if (stage_ == Stage::Challenged) {
        const std::optional<qint64> seat = IntField(m, QLatin1String("seat"), 1, MaxPlayers);
        const std::optional<QByteArray> token = BytesField(m, QLatin1String("token"), TokenBytes);
        const std::optional<QByteArray> mac = BytesField(m, QLatin1String("mac"), 32);
        if (type != msg::Welcome || !seat || !token || !mac)
            return bad();
        // The host proves the code as well: a machine that only pretends to host learns nothing and is left.
        if (!SameProof(*mac, HostProof(config_.Code, nonce_.left(NonceBytes), nonce_.mid(NonceBytes))))
            return Fail(TJoinRefusal::BadHost, QStringLiteral("The host does not know the room code."));
        seat_ = int(*seat);
        // Stored after the host's proof was checked, so a false host cannot replace the token that
        // holds our seat.
        token_ = *token;
        stage_ = Stage::Joined;
        // Clearing rejoining_ stops the retries in Beat, and a seat taken back is told by rejoined
        // instead of joined.
        if (std::exchange(rejoining_, false)) {
            ++rejoins_;
            emit rejoined(seat_);
            return;
        }
        emit joined(seat_);
        return;
    }
    if (type == msg::Seats) {
        const QCborArray seats = m.value(QStringLiteral("seats")).toArray();
        // Seat p is at index p - 1 of the list. A shorter list leaves the remaining seats as they
        // were; a missing or out-of-range level becomes 0, and a missing time left becomes -1.
        for (int p = 1; p <= MaxPlayers && p <= seats.size(); ++p) {
            const QCborMap seat = seats[p - 1].toMap();
            seats_[p].State = seat.value(QStringLiteral("state")).toString().left(16);
            seats_[p].Name = CleanName(seat.value(QStringLiteral("name")).toString().left(4 * MaxNameLength));
            seats_[p].Level = int(IntField(seat, QLatin1String("level"), 0, 6).value_or(0));
            seats_[p].LeftMs = int(IntField(seat, QLatin1String("left"), 0, 1 << 30).value_or(-1));
        }
        return emit seatsChanged();
    }
    if (type == msg::Start) {
        const std::optional<qint64> w = IntField(m, QLatin1String("w"), 2, MaxColumns);
        const std::optional<qint64> h = IntField(m, QLatin1String("h"), 2, MaxRows);
        const QCborArray players = m.value(QStringLiteral("players")).toArray();
        // Read into local boards first, so that a bad message leaves copy_ untouched.
        TBoard cells, board;
        if (!w || !h || players.size() != MaxPlayers ||
            !ReadWireBoard(m.value(QStringLiteral("cells")).toByteArray(), int(*w), int(*h), 1, cells) ||
            !ReadWireBoard(m.value(QStringLiteral("board")).toByteArray(), int(*w), int(*h), MaxPlayers, board))
            return bad();
        copy_.FieldWidth = int(*w);
        copy_.FieldHeight = int(*h);
        copy_.CellExists = cells;
        copy_.Owner = board;
        // Counts the cells that exist: a 9 x 9 field with 4 holes gives 77.
        int count = 0;
        for (int c = 1; c <= copy_.FieldWidth; ++c)
            for (int r = 1; r <= copy_.FieldHeight; ++r)
                count += cells(c, r) != 0;
        copy_.CellCount = std::uint8_t(count);
        copy_.PlayerCount = MaxPlayers;
        // Each seat in play is entered as a computer, whoever plays it; PlayOwnTurn sets the level
        // it searches with.
        for (int p = 1; p <= MaxPlayers; ++p)
            copy_.Players[p] = players[p - 1].toBool() ? TPlayerRec{KindComputer, false, 1} : TPlayerRec{KindNone, false, 1};
        // A new game, or on a rejoin another game than the one left: its moves start afresh.
        const int game = int(m.value(QStringLiteral("g")).toInteger());
        // The range 0 to 0 makes IntField yield a value just for n = 0, a game without moves.
        // Rejoining the same game at n = 12 keeps the moves already received.
        if (IntField(m, QLatin1String("n"), 0, 0) || game != game_)
            moves_.clear();
        game_ = game;
        winner_ = -1;
        lastMove_ = int(IntField(m, QLatin1String("n"), 0, 1 << 30).value_or(0));
        emit gameStarted(int(m.value(QStringLiteral("g")).toInteger()));
        return;
    }
    if (type == msg::Turn) {
        const std::optional<qint64> p = IntField(m, QLatin1String("p"), 1, MaxPlayers);
        TBoard board;
        if (!p || !ReadWireBoard(m.value(QStringLiteral("board")).toByteArray(), copy_.FieldWidth, copy_.FieldHeight,
                                  MaxPlayers, board))
            return bad();
        copy_.Owner = board;
        // The counts are rebuilt from the board received, as moves are not played out on copy_.
        copy_.Counts = TCounts{};
        for (int c = 1; c <= copy_.FieldWidth; ++c)
            for (int r = 1; r <= copy_.FieldHeight; ++r)
                if (board(c, r))
                    copy_.Counts[board(c, r)] += 1;
        copy_.Current = std::uint8_t(*p);
        // Emitted before the computer thinks, because the search runs inside this call and nothing
        // else is handled until it returns.
        emit turn(copy_.Current);
        if (copy_.Current == seat_ && config_.Computer)
            PlayOwnTurn();
        return;
    }
    // Records the move and reports it, but leaves copy_ alone: the board after it comes with the
    // next turn or end message.
    if (type == msg::Move) {
        const std::optional<qint64> n = IntField(m, QLatin1String("n"), 1, 1 << 30);
        const std::optional<qint64> p = IntField(m, QLatin1String("p"), 1, MaxPlayers);
        const std::optional<TCellField> f = CellField(m, QLatin1String("f"));
        const std::optional<TCellField> to = CellField(m, QLatin1String("to"));
        if (!n || !p || !f || !to)
            return bad();
        moves_.push_back({int(*p), f->Col, f->Row, to->Col, to->Row});
        lastMove_ = int(*n);
        // The host asks for this confirmation when it measures latency; n tells it which move was
        // seen.
        if (m.value(QStringLiteral("ack")).toBool()) {
            QCborMap seen = Message(msg::Seen);
            seen.insert(QStringLiteral("n"), *n);
            Send(seen);
        }
        emit moveArrived(int(*p), f->Col, f->Row, to->Col, to->Row);
        return;
    }
    if (type == msg::MoveRefused) {
        ++refusedMoves_;
        return emit moveRefused();
    }
    if (type == msg::UndoAsk) {
        const std::optional<qint64> p = IntField(m, QLatin1String("p"), 1, MaxPlayers);
        if (!p)
            return bad();
        emit undoAsked(int(*p));
        // With AskUndo the answer comes later through AnswerUndo; otherwise AllowUndo is sent at
        // once.
        if (config_.AskUndo)
            return;
        QCborMap answer = Message(msg::UndoAnswer);
        answer.insert(QStringLiteral("allow"), config_.AllowUndo);
        return Send(answer);
    }
    if (type == msg::UndoResult) {
        const bool done = m.value(QStringLiteral("done")).toBool();
        // n is the number of moves that remain: with 12 recorded and n = 11 the last one goes. If
        // n is not below the recorded number, the list stays as it is.
        if (const std::optional<qint64> n = IntField(m, QLatin1String("n"), 0, 1 << 30); done && n && *n < qint64(moves_.size()))
            moves_.resize(std::size_t(*n));
        if (const std::optional<qint64> n = IntField(m, QLatin1String("n"), 0, 1 << 30); done && n)
            lastMove_ = int(*n);
        return emit undoResult(done);
    }
    if (type == msg::End) {
        const QString line = m.value(QStringLiteral("line")).toString().left(400);
        TBoard board;
        if (!ReadWireBoard(m.value(QStringLiteral("board")).toByteArray(), copy_.FieldWidth, copy_.FieldHeight,
                           MaxPlayers, board))
            return bad();
        copy_.Owner = board;
        copy_.Counts = TCounts{};
        for (int c = 1; c <= copy_.FieldWidth; ++c)
            for (int r = 1; r <= copy_.FieldHeight; ++r)
                if (board(c, r))
                    copy_.Counts[board(c, r)] += 1;
        // A missing or out-of-range winner becomes -1, the value a new game starts with.
        winner_ = int(IntField(m, QLatin1String("winner"), -1, MaxPlayers).value_or(-1));
        results_.append(line);
        return emit gameEnded(line);
    }
    if (type == msg::Done) {
        score_ = m.value(QStringLiteral("score")).toString();
        // Set before disconnecting, so the closing connection is not taken for a lost host. Unlike
        // abort, disconnectFromHost still sends what is waiting to be written.
        finished_ = true;
        emit allGamesEnded(score_);
        stage_ = Stage::Over;
        socket_->disconnectFromHost();
        return;
    }
    // A newer host may send more: what this joiner does not know it leaves alone.
}

// Searches on copy_, which the turn message has just filled, and sends the result as a request
// like a human's move. Without a candidate nothing is sent.
void TNetJoiner::PlayOwnTurn()
{
    copy_.CurLevel = config_.Player.Level;
    copy_.CurLightened = config_.Player.Lightened;
    const TRootChoice choice = copy_.ChooseMove(TGkuvek::SearchKind::Fast, false);
    if (choice.Count == 0)
        return;
    TRootMove move = choice.Moves[0];
    if (choice.Count > 1)
        move = choice.Moves[Random(choice.Count)];
    // A candidate is a cell and an offset: from (3, 4) with DX 1 and DY -1 the target is (4, 3).
    RequestMove(move.Col, move.Row, move.Col + move.DX, move.Row + move.DY);
}

// Nothing is checked or played here: the host tests the move by the rules and answers with a move
// or a refusal. The id goes up with each request and is not reset on a rejoin.
void TNetJoiner::RequestMove(int fromCol, int fromRow, int toCol, int toRow)
{
    QCborMap m = Message(msg::MoveRequest);
    m.insert(QStringLiteral("id"), nextId_++);
    m.insert(QStringLiteral("f"), CellValue(fromCol, fromRow));
    m.insert(QStringLiteral("to"), CellValue(toCol, toRow));
    Send(m);
}

void TNetJoiner::RequestUndo() { Send(Message(msg::UndoRequest)); }

void TNetJoiner::AnswerUndo(bool allow)
{
    QCborMap answer = Message(msg::UndoAnswer);
    answer.insert(QStringLiteral("allow"), allow);
    Send(answer);
}

/*
 * Hosts a networked game: accepts TCP connections, checks a room code by challenge and proof,
 * seats the joiners, feeds their moves to the engine and reports the results. Bytes go from
 * ReadFrom through the peer's frame reader to Handle, which accepts only the messages of the
 * peer's stage; the engine answers through callbacks that broadcast. Post carries calls from other
 * threads into the host's event loop. Work that must not run inside an engine callback or while a
 * peer is in use, such as ending a game or freeing a peer, is queued with zero timers.
 */
#include "net_host.h"

#include "board_bytes.h"
#include "game_announcer.h"
#include "message_fields.h"
#include "messages.h"
#include "protocol.h"
#include "room_code.h"

#include <QCborArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QSysInfo>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

// One connection. Its stage only moves forward, from Hello through Proof to Joined, and seat is 0
// while it holds none. The object outlives its closing: closed is set at once, and the entry
// leaves peers_ in a later event.
struct TNetHost::Peer {
    QTcpSocket* socket = nullptr;
    TFrameReader reader;
    enum class Stage { Hello, Proof, Joined } stage = Stage::Hello;
    // Both nonces go into the proofs, so a proof made for one connection does not fit another.
    QByteArray hostNonce, joinerNonce;
    QString name;
    int seat = 0;
    QTimer* authTimer = nullptr;
    // How many messages the peer may send right now; a new peer starts with one second's worth.
    double tokens = MaxMessagesPerSecond;
    std::int64_t refilledNs = 0;
    // Set while a resume timer is pending, so that further readyRead signals do not queue more of
    // them.
    bool resumeQueued = false;
    // Since when the peer has sent faster than the limit without a pause; 0 while it keeps to it.
    std::int64_t floodingSinceNs = 0;
    bool closed = false;
    std::int64_t heardMs = 0; // when the last bytes came
};

namespace {
QCborMap Message(QLatin1String type) { return QCborMap{{QStringLiteral("t"), QString(type)}}; }

QString SlotLabel(const TSeatPlan& plan)
{
    // Level 3 gives "c3", or "c3l" when lightened.
    return QStringLiteral("c%1%2").arg(plan.Level).arg(plan.Lightened ? QStringLiteral("l") : QString());
}

// The seat's name in the score line: one word, as the joiner gave it.
QString ScoreLabel(QString name)
{
    // Spaces separate the seats in the score line, so one inside a name would split its entry.
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name.isEmpty() ? QStringLiteral("n") : name;
}
} // namespace

// Fills the seats from the plan and wires the engine's callbacks. The port opens only in Listen,
// and the first game starts from MaybeStart or StartNow.
TNetHost::TNetHost(THostConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)), server_(new QTcpServer(this)), beat_(new QTimer(this))
{
    connect(beat_, &QTimer::timeout, this, &TNetHost::Beat);
    if (config_.Code.isEmpty())
        config_.Code = NewRoomCode();
    clock_.start();
    latencyClock_.start();
    server_->setMaxPendingConnections(MaxPendingConnections);
    connect(server_, &QTcpServer::newConnection, this, &TNetHost::Accept);
    for (int p = 1; p <= MaxPlayers; ++p)
        seats_[p].state = config_.Seats[p].Kind == TSeatKind::Network ? TSeatState::Waiting
                          : config_.Seats[p].Kind == TSeatKind::Computer ? TSeatState::Computer
                          : config_.Seats[p].Kind == TSeatKind::Local    ? TSeatState::Playing
                                                                          : TSeatState::Unused;
    for (int p = 1; p <= MaxPlayers; ++p)
        if (config_.Seats[p].Kind == TSeatKind::Local)
            seats_[p].name = CleanName(config_.LocalNames[p]);
    // A seat given a token of the right length is reserved: it is Waiting, but Beat does not count
    // it as free and HandleProof hands it only to a joiner who shows that token. A token of
    // another length is ignored.
    for (int p = 1; p <= MaxPlayers; ++p)
        if (config_.Seats[p].Kind == TSeatKind::Network && config_.SeatTokens[p].size() == TokenBytes) {
            seats_[p].token = config_.SeatTokens[p];
            seats_[p].name = CleanName(config_.SeatNames[p]);
        }

    engine_.SetHost(this);
    engine_.FieldWidth = config_.Width;
    engine_.FieldHeight = config_.Height;
    // A custom field needs both the cells and the start owners; with only one of them the default
    // field is used.
    engine_.DefaultField = !config_.CellExists || !config_.StartOwners;
    if (!engine_.DefaultField) {
        engine_.StartOwners = *config_.StartOwners;
        engine_.CellExists = *config_.CellExists;
    }
    engine_.SearchThreads = 1;
    engine_.MoveTimeMs = config_.MoveTimeMs;
    engine_.OnFieldInit = [this](TGkuvek*) { Broadcast(StartMessage()); };
    engine_.OnTurn = [this](TGkuvek*) {
        // Seat changes held back during a search take effect here, before the turn is announced.
        ApplySeatKinds();
        Broadcast(TurnMessage());
    };
    engine_.OnMove = [this](std::unique_ptr<TMoveRecord> move) {
        const int player = engine_.Current;
        moves_.push_back({player, move->FromCol, move->FromRow, move->ToCol, move->ToRow});
        // Only grows, unlike moves_, which an undo shortens. AskUndo compares against it to see
        // whether a move was played since a seat's last ask.
        ++movesPlayed_;
        // The move's number is its place in the record: the first move of a game is 1, and after
        // an undo the numbers taken back are used again.
        const int n = int(moves_.size());
        QCborMap m = Message(msg::Move);
        m.insert(QStringLiteral("n"), n);
        m.insert(QStringLiteral("p"), player);
        m.insert(QStringLiteral("f"), CellValue(move->FromCol, move->FromRow));
        m.insert(QStringLiteral("to"), CellValue(move->ToCol, move->ToRow));
        // request_ holds a joiner's request only during the clicks in HandleMove, so the id goes
        // back with the move it caused and not with a local or computer move.
        if (move->ByHuman && request_.id >= 0) {
            m.insert(QStringLiteral("id"), request_.id);
            if (config_.MeasureLatency) {
                m.insert(QStringLiteral("ack"), true);
                // The peers joined at this moment must all confirm, the mover included; HandleSeen
                // stops the measurement at the last of them.
                Awaited awaited{request_.arrivedNs, {}};
                for (const auto& peer : peers_)
                    if (!peer->closed && peer->stage == Peer::Stage::Joined)
                        awaited.waiting.push_back(peer.get());
                if (!awaited.waiting.empty())
                    awaited_[n] = std::move(awaited);
                // Confirmations that never come (a joiner left) are not kept for ever.
                while (awaited_.size() > 256)
                    awaited_.erase(awaited_.begin());
            }
        }
        Broadcast(m);
        emit movePlayed(player, move->FromCol, move->FromRow, move->ToCol, move->ToRow);
    };
    engine_.OnWinner = [this](int winner, int, TGkuvek*) {
        winner_ = winner;
        // Queued, so that GameOver, which may start the next game, runs after the engine's own
        // call has returned.
        QTimer::singleShot(0, this, &TNetHost::GameOver);
    };
}

TNetHost::~TNetHost()
{
    // The sockets go with the server after the peers: none may report back to a host half gone.
    for (const auto& peer : peers_)
        if (!peer->closed)
            peer->socket->disconnect(this);
    // The engine must not call into a host whose members are being destroyed, so its search ends
    // first and its pointer to the host goes next.
    engine_.CancelSearch();
    engine_.SetHost(nullptr);
}

// The time for the lockout, which the configuration can replace with its own clock. Pings and
// silence use clock_ directly.
std::int64_t TNetHost::Now() const { return config_.Clock ? config_.Clock() : clock_.elapsed(); }

bool TNetHost::Listen(QString* error)
{
    if (server_->listen(config_.Address, config_.Port)) {
        if (config_.Announce)
            announcer_ = std::make_unique<TGameAnnouncer>(server_->serverAddress(), config_.AnnouncePort);
        // One timer serves pings and announcements, so it runs at the shorter of the two periods
        // and both go out on each beat.
        beat_->start(std::min(PingMs, AnnounceMs));
        // The first beat runs at once, so that a game with free seats is announced without waiting
        // for the timer.
        Beat();
        return true;
    }
    if (error)
        *error = server_->errorString();
    return false;
}

void TNetHost::StopHosting()
{
    beat_->stop();
    announcer_.reset();
    server_->close();
    // Close only marks a peer and queues its removal, so peers_ keeps its entries while this loop
    // runs. Beat relies on the same.
    for (const auto& peer : peers_)
        Close(peer.get());
}

QStringList TNetHost::AnnounceTargets() const
{
    QStringList targets;
    if (announcer_)
        for (const TGameAnnouncer::Target& t : announcer_->Targets())
            targets.append(t.Broadcast.toString());
    return targets;
}

void TNetHost::Beat()
{
    const std::int64_t now = clock_.elapsed();
    for (const auto& peer : peers_) {
        if (peer->closed || peer->stage != Peer::Stage::Joined)
            continue;
        // ReadFrom renews heardMs, so a joined peer that has nothing to say must still send pings
        // to keep its connection.
        if (now - peer->heardMs > config_.SilenceMs)
            Close(peer.get());
        else
            Send(peer.get(), Message(msg::Ping));
    }
    int free = 0;
    // A waiting seat with a token is kept for its old player and is not offered to others.
    for (int p = 1; p <= MaxPlayers; ++p)
        free += seats_[p].state == TSeatState::Waiting && seats_[p].token.isEmpty();
    // Once no seat is free the announcements stop, and the game drops out of the lists of those
    // who heard it.
    if (announcer_ && free > 0 && server_->isListening()) {
        TAnnouncement a;
        a.HostName = config_.HostName.isEmpty() ? QSysInfo::machineHostName() : config_.HostName;
        a.App = config_.AppVersion;
        a.Width = config_.Width;
        a.Height = config_.Height;
        a.FreeSeats = free;
        a.Port = server_->serverPort();
        announcer_->Send(a);
    }
}

quint16 TNetHost::Port() const { return server_->serverPort(); }
QHostAddress TNetHost::Address() const { return server_->serverAddress(); }

void TNetHost::ScheduleStep()
{
    // Requests made before the queued step has run merge into that one step.
    if (std::exchange(stepQueued_, true))
        return;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the step runs, so that a step which asks for another gets it queued.
        stepQueued_ = false;
        engine_.RunStep();
    });
}

// Hands a call from another thread to the host's thread: the lock guards only the queue, and the
// queued invocation wakes the event loop.
void TNetHost::Post(std::function<void()> call)
{
    {
        const std::lock_guard lock(postedLock_);
        posted_.push_back(std::move(call));
    }
    QMetaObject::invokeMethod(this, "RunPosted", Qt::QueuedConnection);
}

void TNetHost::RunPosted()
{
    std::deque<std::function<void()>> calls;
    {
        const std::lock_guard lock(postedLock_);
        // Swapping the queue out lets the calls run without the lock, so they may Post again. If
        // three posts are pending, the first run takes all three and the other two find the queue
        // empty.
        calls.swap(posted_);
    }
    for (const std::function<void()>& call : calls)
        call();
}

void TNetHost::ShowError(const std::string& text) { std::fprintf(stderr, "kuvek host: %s\n", text.c_str()); }

void TNetHost::Accept()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        // Only connections that have not joined count against the limit, so seated players take no
        // room from newcomers.
        const int pending = int(std::count_if(peers_.begin(), peers_.end(), [](const auto& p) {
            return !p->closed && p->stage != Peer::Stage::Joined;
        }));
        if (pending >= MaxPendingConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto peer = std::make_unique<Peer>();
        Peer* p = peer.get();
        p->socket = socket;
        // The refill is counted from here; the bucket itself starts full.
        p->refilledNs = latencyClock_.nsecsElapsed();
        // Qt buffers no more than one frame: past that the peer's bytes wait in the system.
        socket->setReadBufferSize(MaxFrameBytes + 4);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // A child of the socket, so it is deleted together with it.
        p->authTimer = new QTimer(socket);
        p->authTimer->setSingleShot(true);
        // One timer covers the whole way to Joined: hello and proof must both arrive within
        // AuthTimeoutMs. Dropped stops and disconnects it before the peer is freed, so the plain
        // pointer stays valid in the call.
        connect(p->authTimer, &QTimer::timeout, this, [this, p] {
            if (p->stage != Peer::Stage::Joined)
                Close(p);
        });
        p->authTimer->start(config_.AuthTimeoutMs);
        connect(socket, &QTcpSocket::readyRead, this, [this, p] { ReadFrom(p); });
        connect(socket, &QTcpSocket::disconnected, this, [this, p] { Dropped(p); });
        peers_.push_back(std::move(peer));
    }
}

// Reads and handles messages until the bytes run out, the peer's message allowance is spent or the
// peer is closed. It is called by readyRead and by its own resume timer.
void TNetHost::ReadFrom(Peer* peer)
{
    if (peer->closed)
        return;
    peer->heardMs = clock_.elapsed();
    const std::int64_t now = latencyClock_.nsecsElapsed();
    // Tokens come back with time, up to one second's worth. With a limit of 20 a second, a pause
    // of 250 ms gives back 5.
    peer->tokens = std::min<double>(MaxMessagesPerSecond,
                                    peer->tokens + double(now - peer->refilledNs) * MaxMessagesPerSecond / 1e9);
    peer->refilledNs = now;
    // Handle can close the peer, but the object stays until a later event, so closed can still be
    // read here.
    while (!peer->closed) {
        if (peer->tokens < 1) {
            if (peer->floodingSinceNs == 0)
                peer->floodingSinceNs = now;
            // No player's program sends like this for long: the connection ends, the seat waits as for one who left.
            if (now - peer->floodingSinceNs > std::int64_t(MaxFloodMs) * 1000000)
                return Close(peer);
            // No new readyRead is sure to come for bytes already waiting, so a timer resumes the
            // reading. With a limit of 20 it fires after 51 ms, when at least one token is back.
            if (!std::exchange(peer->resumeQueued, true))
                QTimer::singleShot(1000 / MaxMessagesPerSecond + 1, this, [this, socket = QPointer(peer->socket)] {
                    // The peer may be gone by now: it is found again by its socket.
                    for (const auto& p : peers_)
                        if (socket && p->socket == socket && !p->closed) {
                            p->resumeQueued = false;
                            ReadFrom(p.get());
                        }
                });
            return;
        }
        std::optional<QCborMap> message = peer->reader.Next();
        // Next returns nothing on a failed stream too, so failure is tested before an empty result
        // is taken as a need for more bytes.
        if (peer->reader.Failed()) {
            Close(peer);
            return;
        }
        if (!message) {
            if (peer->socket->bytesAvailable() == 0) {
                // All that was sent has been handled, so the peer has kept up and the flood time
                // starts afresh.
                peer->floodingSinceNs = 0;
                return;
            }
            peer->reader.Append(peer->socket->read(peer->reader.Room()));
            continue;
        }
        // Each whole message costs one token, whatever its type or size.
        peer->tokens -= 1;
        Handle(peer, *message);
    }
}

void TNetHost::Handle(Peer* peer, const QCborMap& message)
{
    const QString type = message.value(QStringLiteral("t")).toString();
    switch (peer->stage) {
    case Peer::Stage::Hello:
        if (type == msg::Hello)
            return HandleHello(peer, message);
        break;
    case Peer::Stage::Proof:
        if (type == msg::Proof)
            return HandleProof(peer, message);
        break;
    case Peer::Stage::Joined:
        if (type == msg::MoveRequest)
            return HandleMove(peer, message);
        if (type == msg::UndoRequest)
            return HandleUndo(peer);
        if (type == msg::UndoAnswer)
            return HandleUndoAnswer(peer, message);
        if (type == msg::Seen)
            return HandleSeen(peer, message);
        if (type == msg::Ping)
            return;
        break;
    }
    // A message that does not belong to the stage ends the connection: a "move" sent before
    // joining does not reach the engine.
    Close(peer);
}

void TNetHost::HandleHello(Peer* peer, const QCborMap& message)
{
    const std::optional<qint64> version = IntField(message, QLatin1String("v"), 0, 1 << 30);
    const std::optional<QString> name = TextField(message, QLatin1String("name"), 4 * MaxNameLength);
    const std::optional<QByteArray> nonce = BytesField(message, QLatin1String("nonce"), NonceBytes);
    if (!version)
        return Close(peer);
    // Judged before the other fields, so that a joiner of another version is told why even when
    // the rest of its hello has a different form.
    if (*version != ProtocolVersion)
        return Refuse(peer, msg::OtherVersion);
    if (!name || !nonce)
        return Close(peer);
    // Tested before the challenge goes out, so a locked address gets no chance to try another
    // code.
    if (lockout_.Locked(peer->socket->peerAddress(), Now()))
        return Refuse(peer, msg::LockedOut);
    peer->name = CleanName(*name);
    peer->joinerNonce = *nonce;
    peer->hostNonce = SecureRandomBytes(NonceBytes);
    peer->stage = Peer::Stage::Proof;
    QCborMap challenge = Message(msg::Challenge);
    challenge.insert(QStringLiteral("v"), ProtocolVersion);
    challenge.insert(QStringLiteral("app"), config_.AppVersion);
    challenge.insert(QStringLiteral("nonce"), peer->hostNonce);
    Send(peer, challenge);
}

// Checks the code, then picks a seat: the one whose token the joiner shows, or else the first free
// one. The answers follow in a fixed order: welcome, seats, then the board and turn of a running
// game.
void TNetHost::HandleProof(Peer* peer, const QCborMap& message)
{
    const std::optional<QByteArray> mac = BytesField(message, QLatin1String("mac"), 32);
    if (!mac)
        return Close(peer);
    const QHostAddress address = peer->socket->peerAddress();
    // The host computes the same proof from its own code and both nonces and compares; the message
    // holds the mac, not the code.
    if (!SameProof(*mac, JoinerProof(config_.Code, peer->hostNonce, peer->joinerNonce))) {
        lockout_.NoteWrongCode(address, Now());
        return Refuse(peer, msg::WrongCode);
    }
    lockout_.NoteRightCode(address);
    // A missing or unknown token is no error, the joiner then looks for a free seat. A known one
    // wins its seat back even when the computer has already taken it over.
    const std::optional<QByteArray> token = BytesField(message, QLatin1String("token"), TokenBytes);
    int seat = 0;
    if (token)
        for (int p = 1; p <= MaxPlayers && !seat; ++p)
            if (seats_[p].state != TSeatState::Unused && !seats_[p].token.isEmpty() &&
                SameProof(seats_[p].token, *token) && config_.Seats[p].Kind == TSeatKind::Network)
                seat = p;
    for (int p = 1; p <= MaxPlayers && !seat; ++p)
        if (seats_[p].state == TSeatState::Waiting && seats_[p].token.isEmpty())
            seat = p;
    if (!seat)
        return Refuse(peer, msg::Full);
    Seat& s = seats_[seat];
    // The same player back on a new connection before the old one was seen to drop.
    if (s.peer && s.peer != peer) {
        Peer* old = s.peer;
        // Cleared before closing, so that Dropped sees no seat to give up and starts no away time
        // for it.
        old->seat = 0;
        Close(old);
    }
    // A returning player keeps the old token; only a seat taken for the first time gets a new one.
    if (s.token.isEmpty())
        s.token = SecureRandomBytes(TokenBytes);
    s.state = TSeatState::Playing;
    s.peer = peer;
    s.address = address;
    s.name = peer->name.isEmpty() ? QStringLiteral("Player %1").arg(seat) : peer->name;
    if (s.away) {
        s.away->deleteLater();
        s.away = nullptr;
    }
    peer->seat = seat;
    peer->stage = Peer::Stage::Joined;
    peer->authTimer->stop();
    // Before the start SetPlayers will fill the engine's slots. After it, a slot the computer
    // played must go back to a human, here or, if a search is running, at the next turn.
    if (started_)
        ApplySeatKinds();

    QCborMap welcome = Message(msg::Welcome);
    welcome.insert(QStringLiteral("seat"), seat);
    welcome.insert(QStringLiteral("token"), s.token);
    // The host proves in turn that it knows the code, over the same two nonces.
    welcome.insert(QStringLiteral("mac"), HostProof(config_.Code, peer->hostNonce, peer->joinerNonce));
    welcome.insert(QStringLiteral("games"), config_.Games);
    Send(peer, welcome);
    Broadcast(SeatsMessage());
    emit seatsChanged();
    // A joiner who comes into a running game gets the present board as its start message. The turn
    // is sent only while one is open; otherwise the next OnTurn tells everyone.
    if (gameRunning_) {
        Send(peer, StartMessage());
        if (engine_.State == StateAwaitFrom || engine_.State == StateThinking)
            Send(peer, TurnMessage());
    }
    MaybeStart();
}

void TNetHost::HandleMove(Peer* peer, const QCborMap& message)
{
    const std::optional<TCellField> from = CellField(message, QLatin1String("f"));
    const std::optional<TCellField> to = CellField(message, QLatin1String("to"));
    const QCborValue idValue = message.value(QStringLiteral("id"));
    const std::optional<qint64> id = IntField(message, QLatin1String("id"), 0, 1 << 30);
    // Malformed fields end the connection, while a well-formed move that cannot be played is only
    // answered with a refusal. The id may be left out, but if present it must be valid.
    if (!from || !to || (!idValue.isUndefined() && !id))
        return Close(peer);
    auto refuse = [&](const char* why) {
        QCborMap m = Message(msg::MoveRefused);
        m.insert(QStringLiteral("why"), QString::fromLatin1(why));
        if (id)
            m.insert(QStringLiteral("id"), *id);
        Send(peer, m);
    };
    const int seat = peer->seat;
    if (!gameRunning_ || engine_.Stopped || engine_.Current != seat || engine_.State != StateAwaitFrom ||
        engine_.TraceDepth != 0 || engine_.Players[seat].Kind != KindHuman)
        return refuse("turn");
    const int dx = to->Col - from->Col, dy = to->Row - from->Row;
    // The order matters: size and offsets are bounded before the board is read. From [3, 3] to [5,
    // 4] the offsets are 2 and 1 and the engine is asked; to [6, 3] the offset 3 is refused at
    // once.
    if (from->Col > engine_.FieldWidth || from->Row > engine_.FieldHeight || to->Col > engine_.FieldWidth ||
        to->Row > engine_.FieldHeight || dx < -2 || dx > 2 || dy < -2 || dy > 2 ||
        engine_.Owner(from->Col, from->Row) != seat || !engine_.IsTarget(engine_.Owner, from->Col, from->Row, dx, dy))
        return refuse("illegal");
    // Set just for the two clicks, so that OnMove can read it. A request without an id is reported
    // back as 0.
    request_ = {id ? int(*id) : 0, latencyClock_.nsecsElapsed()};
    engine_.Click(from->Col, from->Row);
    engine_.Click(to->Col, to->Row);
    request_ = {};
    // The engine has the last word: if the clicks did not end in a finished move, the joiner is
    // told so.
    if (engine_.State != StateMoveDone)
        refuse("illegal");
}

void TNetHost::HandleUndo(Peer* peer)
{
    // Only the asker hears of an ask that was turned down here; an accepted one is settled for
    // everyone by FinishUndo.
    if (!AskUndo(peer->seat)) {
        QCborMap m = Message(msg::UndoResult);
        m.insert(QStringLiteral("done"), false);
        Send(peer, m);
    }
}

// Opens an ask and collects in undoWaiting_ the seats that must agree. undoBy_ names the asker
// and, when not 0, shows that an ask is open.
bool TNetHost::AskUndo(int seat)
{
    // One ask at a time, and a player asks again only after another move: a flood of asks changes nothing.
    if (!gameRunning_ || undoBy_ != 0 || !engine_.CanUndo() || engine_.TraceDepth != 0 ||
        seats_[seat].lastAsk == movesPlayed_)
        return false;
    seats_[seat].lastAsk = movesPlayed_;
    undoBy_ = seat;
    undoWaiting_.clear();
    // With seats 1 and 2 local and 3 and 4 joined, an ask by 3 waits for 1, 2 and 4 and raises one
    // signal for the host's screen; an ask by 1 waits for 3 and 4 only.
    const bool byLocal = config_.Seats[seat].Kind == TSeatKind::Local;
    bool askLocal = false;
    for (int p = 1; p <= MaxPlayers; ++p) {
        if (p == seat || seats_[p].state != TSeatState::Playing)
            continue;
        // The players at the host's screen are asked once, and not when one of them asks.
        if (config_.Seats[p].Kind == TSeatKind::Local) {
            if (!byLocal)
                undoWaiting_.push_back(p);
            askLocal = askLocal || !byLocal;
        } else if (seats_[p].peer) {
            undoWaiting_.push_back(p);
        }
    }
    // Nobody is left to ask, as when the others are all computers, so the undo is granted at once.
    if (undoWaiting_.empty()) {
        FinishUndo(true);
        return true;
    }
    QCborMap ask = Message(msg::UndoAsk);
    ask.insert(QStringLiteral("p"), seat);
    for (const int p : undoWaiting_)
        if (seats_[p].peer)
            Send(seats_[p].peer, ask);
    if (askLocal)
        emit undoAsked(seat);
    return true;
}

void TNetHost::LocalUndo()
{
    // The first local seat whose ask is accepted becomes the asker; one that has already asked
    // since the last move is passed over for the next.
    for (int p = 1; p <= MaxPlayers; ++p)
        if (config_.Seats[p].Kind == TSeatKind::Local && AskUndo(p))
            return;
}

void TNetHost::AnswerUndo(bool allow)
{
    if (undoBy_ == 0)
        return;
    if (!allow)
        return FinishUndo(false);
    // One answer from the host's screen speaks for all local seats; joiners are still waited for.
    std::erase_if(undoWaiting_, [this](int p) { return config_.Seats[p].Kind == TSeatKind::Local; });
    if (undoWaiting_.empty())
        FinishUndo(true);
}

void TNetHost::StartNow(int level)
{
    if (started_)
        return;
    // Also the level for seats the computer takes over later in the match.
    config_.AwayLevel = level;
    // Reserved seats go to the computer too, but their tokens stay, so their players can still
    // take them back.
    for (int p = 1; p <= MaxPlayers; ++p)
        if (seats_[p].state == TSeatState::Waiting)
            seats_[p].state = TSeatState::Computer;
    started_ = true;
    Broadcast(SeatsMessage());
    emit seatsChanged();
    QTimer::singleShot(0, this, &TNetHost::StartNextGame);
}

// Both halves of a move count, since a local player clicks the two cells one after the other,
// while a joiner's two clicks happen together in HandleMove.
bool TNetHost::LocalToMove() const
{
    const int p = engine_.Current;
    return gameRunning_ && !engine_.Stopped && p >= 1 && p <= MaxPlayers &&
           config_.Seats[p].Kind == TSeatKind::Local && engine_.Players[p].Kind == KindHuman &&
           (engine_.State == StateAwaitFrom || engine_.State == StateAwaitTo);
}

bool TNetHost::LocalClick(int col, int row)
{
    if (!LocalToMove() || engine_.TraceDepth != 0)
        return false;
    engine_.Click(col, row);
    // True means that the click reached the engine, not that it made a move.
    return true;
}

int TNetHost::AwayLeftMs(int seat) const
{
    const Seat& s = seats_[seat];
    // -1 means that no away time is running for the seat.
    return s.state == TSeatState::Away && s.away ? int(s.away->remainingTime()) : -1;
}

void TNetHost::HandleUndoAnswer(Peer* peer, const QCborMap& message)
{
    const QCborValue allow = message.value(QStringLiteral("allow"));
    if (!allow.isBool())
        return Close(peer);
    // An answer to an ask already settled may have crossed the result on its way, so it is ignored
    // and the connection stays.
    const auto it = std::find(undoWaiting_.begin(), undoWaiting_.end(), peer->seat);
    if (undoBy_ == 0 || it == undoWaiting_.end())
        return;
    if (!allow.toBool())
        return FinishUndo(false);
    undoWaiting_.erase(it);
    if (undoWaiting_.empty())
        FinishUndo(true);
}

// Settles the open ask, whether granted, refused or cut short by a player leaving or the game
// ending.
void TNetHost::FinishUndo(bool done)
{
    // Cleared before anything is sent or emitted, so a call that comes back in finds no open ask.
    const int by = std::exchange(undoBy_, 0);
    undoWaiting_.clear();
    if (!by)
        return;
    if (!done)
        emit undoRefused();
    // Tested again, because the game may have changed between the ask and the last answer.
    done = done && gameRunning_ && engine_.CanUndo() && engine_.TraceDepth == 0;
    QCborMap m = Message(msg::UndoResult);
    m.insert(QStringLiteral("done"), done);
    m.insert(QStringLiteral("p"), by);
    if (done) {
        engine_.Undo();
        // The moves taken back leave the record of the game as well.
        const std::size_t kept = engine_.History.Cursor();
        // With 10 moves recorded and the engine's cursor at 7 after the undo, the last three go
        // and "n" becomes 7.
        if (kept < moves_.size())
            moves_.resize(kept);
        m.insert(QStringLiteral("n"), qint64(moves_.size()));
    }
    Broadcast(m);
    if (done) {
        // The result holds only the number of moves left; the board after the undo comes with this
        // turn message.
        Broadcast(TurnMessage());
        emit undoDone();
    }
}

void TNetHost::HandleSeen(Peer* peer, const QCborMap& message)
{
    const std::optional<qint64> n = IntField(message, QLatin1String("n"), 1, 1 << 30);
    if (!n)
        return Close(peer);
    // A number no longer awaited, or one never measured, is ignored.
    const auto it = awaited_.find(int(*n));
    if (it == awaited_.end())
        return;
    auto& waiting = it->second.waiting;
    waiting.erase(std::remove(waiting.begin(), waiting.end(), peer), waiting.end());
    if (waiting.empty()) {
        // The time from the request to the slowest peer's confirmation, in milliseconds.
        latencies_.push_back(double(latencyClock_.nsecsElapsed() - it->second.arrivedNs) / 1e6);
        awaited_.erase(it);
    }
}

void TNetHost::Refuse(Peer* peer, QLatin1String why)
{
    QCborMap m = Message(msg::Refused);
    m.insert(QStringLiteral("why"), QString(why));
    m.insert(QStringLiteral("v"), ProtocolVersion);
    m.insert(QStringLiteral("app"), config_.AppVersion);
    // Sent before closing, since Send passes over a closed peer.
    Send(peer, m);
    Close(peer);
}

void TNetHost::Close(Peer* peer)
{
    if (peer->closed)
        return;
    // Set first, so that a second Close returns at once and the broadcasts made below skip this
    // peer.
    peer->closed = true;
    QTcpSocket* socket = peer->socket;
    // Cuts the host's own slots before hanging up, so that the socket's signal does not call
    // Dropped as well; it is called directly at the end.
    socket->disconnect(this);
    // What was sent (a refusal) still goes out; a peer that reads nothing is cut off soon after.
    socket->disconnectFromHost();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // With the socket as its context the timer lapses if the socket is deleted earlier.
    QTimer::singleShot(2000, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->setParent(this);
    Dropped(peer);
}

// Both ways out meet here: the socket's own disconnect and Close. It frees the seat, forgets the
// peer in every list and queues its removal.
void TNetHost::Dropped(Peer* peer)
{
    peer->closed = true;
    peer->authTimer->stop();
    peer->authTimer->disconnect(this);
    // A peer that left cannot confirm any more, and its pointer must be gone from these lists
    // before the object is freed.
    for (auto& awaited : awaited_) {
        auto& waiting = awaited.second.waiting;
        waiting.erase(std::remove(waiting.begin(), waiting.end(), peer), waiting.end());
    }
    // Taken out once: a second call finds 0 and leaves the seat alone.
    const int seat = std::exchange(peer->seat, 0);
    if (seat && seats_[seat].peer == peer) {
        seats_[seat].peer = nullptr;
        SeatAway(seat);
    }
    // Removed once the present call is over: the caller may still be in the peer's reading loop.
    QTimer::singleShot(0, this, [this, peer] {
        std::erase_if(peers_, [peer](const auto& p) { return p.get() == peer; });
    });
    peer->socket->disconnect(this);
    // A socket with nothing left to write may already be disconnected, with its signal past, so it
    // is deleted here. Otherwise the connection made in Close deletes it later.
    if (peer->socket->state() == QAbstractSocket::UnconnectedState)
        peer->socket->deleteLater();
}

// Decides what becomes of a seat whose player left: before the start it is free for anyone,
// between the start and the end of the last game it is held for AwayMs, and after that nothing is
// held.
void TNetHost::SeatAway(int seat)
{
    Seat& s = seats_[seat];
    // A player who left can neither answer nor use an undo, so an ask that involves the seat ends
    // as refused.
    if (undoBy_ == seat || std::find(undoWaiting_.begin(), undoWaiting_.end(), seat) != undoWaiting_.end())
        FinishUndo(false);
    if (!started_) {
        s.state = TSeatState::Waiting;
        // Without the token the seat counts as free again in Beat and HandleProof.
        s.token.clear();
    } else if (!AllGamesEnded()) {
        s.state = TSeatState::Away;
        s.away = new QTimer(this);
        s.away->setSingleShot(true);
        connect(s.away, &QTimer::timeout, this, [this, seat] { SeatToComputer(seat); });
        s.away->start(config_.AwayMs);
    }
    Broadcast(SeatsMessage());
    emit seatsChanged();
}

void TNetHost::SeatToComputer(int seat)
{
    Seat& s = seats_[seat];
    if (s.away) {
        s.away->deleteLater();
        s.away = nullptr;
    }
    // The player may already be back, and then the seat stays with them.
    if (s.state != TSeatState::Away)
        return;
    s.state = TSeatState::Computer;
    // Does nothing while a search runs; OnTurn then applies the change.
    ApplySeatKinds();
    Broadcast(SeatsMessage());
    emit seatsChanged();
    // The seat's turn is waiting for the player who left: the computer takes it now.
    if (gameRunning_ && !engine_.Stopped && engine_.Current == seat && engine_.State == StateAwaitFrom &&
        engine_.TraceDepth == 0) {
        // The turn was opened for a human, so the computer's level and the thinking state are set
        // by hand before its move.
        engine_.CurLevel = config_.AwayLevel;
        engine_.CurLightened = false;
        engine_.State = StateThinking;
        engine_.ComputerMove();
    }
}

void TNetHost::Send(Peer* peer, const QCborMap& message)
{
    if (peer && !peer->closed)
        peer->socket->write(EncodeFrame(message));
}

void TNetHost::Broadcast(const QCborMap& message)
{
    // Encoded once for all. Peers that have not joined yet learn nothing about the game.
    const QByteArray frame = EncodeFrame(message);
    for (const auto& peer : peers_)
        if (!peer->closed && peer->stage == Peer::Stage::Joined)
            peer->socket->write(frame);
}

QCborMap TNetHost::SeatsMessage() const
{
    QCborArray seats;
    for (int p = 1; p <= MaxPlayers; ++p) {
        const Seat& s = seats_[p];
        QCborMap m;
        // Indexed by the number of the seat's state, so the texts must keep the order of
        // TSeatState's values.
        static const char* const states[] = {"none", "waiting", "playing", "away", "computer"};
        m.insert(QStringLiteral("state"), QString::fromLatin1(states[int(s.state)]));
        m.insert(QStringLiteral("name"), config_.Seats[p].Kind == TSeatKind::Computer ? SlotLabel(config_.Seats[p]) : s.name);
        // A planned computer shows its own level, a seat the computer took over shows AwayLevel,
        // and the rest show 0.
        m.insert(QStringLiteral("level"), config_.Seats[p].Kind == TSeatKind::Computer ? config_.Seats[p].Level
                                          : s.state == TSeatState::Computer          ? config_.AwayLevel
                                                                                     : 0);
        if (s.state == TSeatState::Away && s.away)
            m.insert(QStringLiteral("left"), s.away->remainingTime());
        seats.append(m);
    }
    QCborMap m = Message(msg::Seats);
    m.insert(QStringLiteral("seats"), seats);
    return m;
}

QCborMap TNetHost::StartMessage() const
{
    QCborMap m = Message(msg::Start);
    // gamesEnded_ counts finished games, so the first game is number 1.
    m.insert(QStringLiteral("g"), gamesEnded_ + 1);
    m.insert(QStringLiteral("w"), engine_.FieldWidth);
    m.insert(QStringLiteral("h"), engine_.FieldHeight);
    m.insert(QStringLiteral("cells"), WireBoard(engine_.CellExists, engine_.FieldWidth, engine_.FieldHeight));
    m.insert(QStringLiteral("board"), WireBoard(engine_.Owner, engine_.FieldWidth, engine_.FieldHeight));
    QCborArray kinds;
    // One flag for each seat, in seat order: whether it takes part, not who plays it.
    for (int p = 1; p <= MaxPlayers; ++p)
        kinds.append(seats_[p].state != TSeatState::Unused);
    m.insert(QStringLiteral("players"), kinds);
    // 0 when a game begins, but 12 for a joiner who arrives after twelve moves.
    m.insert(QStringLiteral("n"), qint64(moves_.size()));
    return m;
}

// Carries the whole board, so a peer can take its position from any turn without replaying moves.
QCborMap TNetHost::TurnMessage() const
{
    QCborMap m = Message(msg::Turn);
    m.insert(QStringLiteral("p"), engine_.Current);
    m.insert(QStringLiteral("n"), qint64(moves_.size()));
    m.insert(QStringLiteral("board"), WireBoard(engine_.Owner, engine_.FieldWidth, engine_.FieldHeight));
    return m;
}

void TNetHost::MaybeStart()
{
    if (started_ || !config_.AutoStart)
        return;
    for (int p = 1; p <= MaxPlayers; ++p)
        if (seats_[p].state == TSeatState::Waiting)
            return;
    // Set now and not in the queued call, so that nothing queues a second start in between.
    started_ = true;
    QTimer::singleShot(0, this, &TNetHost::StartNextGame);
}

void TNetHost::SetPlayers()
{
    for (int p = 1; p <= MaxPlayers; ++p) {
        const TSeatPlan& plan = config_.Seats[p];
        switch (seats_[p].state) {
        case TSeatState::Unused: engine_.Players[p] = {KindNone, false, 1}; break;
        case TSeatState::Computer:
            engine_.Players[p] = plan.Kind == TSeatKind::Computer
                                     ? TPlayerRec{KindComputer, plan.Lightened, std::uint8_t(plan.Level)}
                                     : TPlayerRec{KindComputer, false, std::uint8_t(config_.AwayLevel)};
            break;
        // Away seats stay human as well: the game waits on their turn until the player returns or
        // SeatToComputer steps in.
        default: engine_.Players[p] = {KindHuman, false, 1}; break;
        }
    }
}

void TNetHost::ApplySeatKinds()
{
    // A search reads the slots on its thread: a change waits for the next turn, when none runs.
    if (engine_.Thinking())
        return;
    // Only network seats change hands during a match; local and planned computer seats keep what
    // SetPlayers gave them.
    for (int p = 1; p <= MaxPlayers; ++p)
        if (config_.Seats[p].Kind == TSeatKind::Network)
            engine_.Players[p] = seats_[p].state == TSeatState::Computer
                                     ? TPlayerRec{KindComputer, false, std::uint8_t(config_.AwayLevel)}
                                     : TPlayerRec{KindHuman, false, 1};
}

void TNetHost::StartNextGame()
{
    // A queued call that finds a game running, or the last one over, does nothing.
    if (AllGamesEnded() || gameRunning_)
        return;
    SetPlayers();
    // The record, the winner and the running flag are reset before the engine starts, because its
    // callbacks use them: the start message must report 0 moves.
    moves_.clear();
    winner_ = -1;
    gameRunning_ = true;
    emit gameStarted(gamesEnded_ + 1);
    engine_.StartGame();
}

void TNetHost::GameOver()
{
    if (!gameRunning_ || !engine_.Stopped)
        return;
    gameRunning_ = false;
    // An ask still open ends as refused, because gameRunning_ is already false.
    FinishUndo(false);
    const int game = ++gamesEnded_;
    QString result;
    if (winner_ == 0) {
        result = QStringLiteral("draw");
        // A draw shares one point among the seats with the highest count: counts of 20, 20 and 9
        // give 0.5, 0.5 and 0.
        int most = 0, drawn = 0;
        for (int p = 1; p <= MaxPlayers; ++p)
            if (seats_[p].state != TSeatState::Unused)
                most = std::max<int>(most, engine_.Counts[p]);
        for (int p = 1; p <= MaxPlayers; ++p)
            drawn += seats_[p].state != TSeatState::Unused && engine_.Counts[p] == most;
        for (int p = 1; p <= MaxPlayers; ++p)
            if (seats_[p].state != TSeatState::Unused && engine_.Counts[p] == most)
                points_[p] += 1.0 / drawn;
    } else if (winner_ > 0) {
        result = QString::fromStdString(engine_.PlayerNames[winner_]) + QStringLiteral(" won");
        // A win is worth the whole point; an unfinished game gives none, though it still counts as
        // played.
        points_[winner_] += 1;
    } else {
        result = QStringLiteral("unfinished");
    }
    const QString line = QStringLiteral("game %1: %2 after %3 moves (%4; Red %5 Blue %6 Green %7 Yellow %8)")
                             .arg(game)
                             .arg(result)
                             .arg(moves_.size())
                             .arg(QString::fromStdString(engine_.Status))
                             .arg(engine_.Counts[1])
                             .arg(engine_.Counts[2])
                             .arg(engine_.Counts[3])
                             .arg(engine_.Counts[4]);
    QCborMap end = Message(msg::End);
    end.insert(QStringLiteral("g"), game);
    end.insert(QStringLiteral("winner"), winner_);
    end.insert(QStringLiteral("line"), line);
    end.insert(QStringLiteral("board"), WireBoard(engine_.Owner, engine_.FieldWidth, engine_.FieldHeight));
    Broadcast(end);
    emit gameEnded(game, line);
    if (!AllGamesEnded()) {
        QTimer::singleShot(0, this, &TNetHost::StartNextGame);
        return;
    }
    QCborMap done = Message(msg::Done);
    done.insert(QStringLiteral("score"), ScoreLine());
    Broadcast(done);
    emit allGamesEnded(ScoreLine());
}

QString TNetHost::ScoreLine() const
{
    QString line = QStringLiteral("score:");
    // At least 1, so that a score asked for before any game has ended does not divide by zero.
    const int games = std::max(1, gamesEnded_);
    for (int p = 1; p <= MaxPlayers; ++p) {
        if (seats_[p].state == TSeatState::Unused)
            continue;
        const QString label =
            config_.Seats[p].Kind == TSeatKind::Computer ? SlotLabel(config_.Seats[p]) : ScoreLabel(seats_[p].name);
        // The share of the points that could be won: 1.5 points from 2 games gives "75.0%".
        line += QStringLiteral(" %1=%2%").arg(label).arg(100.0 * points_[p] / games, 0, 'f', 1);
    }
    return line;
}

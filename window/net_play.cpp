/*
 * Runs a network game for the window, either as host, with the game in the host's own engine, or
 * as joiner, with a copy that follows the host. Host and Join both return at once while Active()
 * holds, so at most one of host_ and joiner_ is set, and the methods branch on which one it is.
 * Signals and engine handlers lead to redraws, seat lines and button states, while clicks, "New
 * game" and undo come in from the window and go to the host object or out as requests.
 * StopHosting, Leave and a refused join let go of their object first and then call Ended, which
 * puts the window's own game back on the tab.
 */
#include "net_play.h"

#include "board_dump.h"
#include "tform1.h"

#include <game_list.h>
#include <room_code.h>

#include "join_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>

namespace {
// TSeatState's names, as the protocol's seat messages have them.
const char* const SeatStateNames[] = {"none", "waiting", "playing", "away", "computer"};
} // namespace

// Wires the buttons and the timer once for the life of the object. What belongs to a single game
// is connected later, in Host and Join, and cut off again when that game ends.
TNetPlay::TNetPlay(TForm1& form) : form_(form), tick_(new QTimer(this))
{
    QWidget* tab = &form_.KuvekTab();
    buttons_ = PlaceNetButtons(tab);
    panel_ = new TNetPanel(tab);
    connect(buttons_.HostGame, &QPushButton::clicked, this, &TNetPlay::HostGame);
    connect(buttons_.JoinGame, &QPushButton::clicked, this, &TNetPlay::JoinGame);
    // One button serves both roles, so the role is looked up at the click and not fixed here.
    // After the host has left, joiner_ is still set and the button, then labelled "Close", goes
    // through Leave as well.
    connect(panel_->StopButton(), &QPushButton::clicked, this, [this] {
        if (Hosting())
            StopHosting();
        else
            Leave();
    });
    tick_->setInterval(250);
    connect(tick_, &QTimer::timeout, this, &TNetPlay::Tick);
    // The store is the window's, made after the tab: its values are shown once it is there.
    QTimer::singleShot(0, this, [this] {
        // The window may run without a store. The controls then keep the values they were made
        // with, and Current falls back on a default TNetSettings.
        if (!form_.Settings)
            return;
        const TNetSettings s = LoadNetSettings(*form_.Settings);
        buttons_.Port->setValue(s.Port);
        buttons_.Announce->setChecked(s.Announce);
        panel_->Level()->setValue(s.Level);
    });
}

// Signals are cut before the members go, so nothing raised while they are torn down calls back
// into a half-destroyed object. The members then go in reverse order of declaration: board_ before
// joiner_ and host_, whose engine or copy it draws.
TNetPlay::~TNetPlay()
{
    if (host_) {
        host_->disconnect(this);
        host_->Engine().Stop();
    }
    if (joiner_)
        joiner_->disconnect(this);
    // The box is a child of the window and deletes itself on close. The QPointer is null if that
    // has already happened; otherwise the box goes here, before its button can call a lambda that
    // uses this object.
    if (box_)
        delete box_.data();
}

// Starts from the stored settings and overwrites just the three values that have controls on the
// tab. The others, such as the name and the addresses, thus survive when the result is stored
// again.
TNetSettings TNetPlay::Current() const
{
    TNetSettings s = form_.Settings ? LoadNetSettings(*form_.Settings) : TNetSettings{};
    s.Port = buttons_.Port->value();
    s.Announce = buttons_.Announce->isChecked();
    s.Level = panel_->Level()->value();
    return s;
}

// Null exactly when no network game is on; DumpText relies on this to tell the two cases apart.
const TGkuvek* TNetPlay::Shown() const
{
    if (host_)
        return &host_->Engine();
    if (joiner_)
        return &joiner_->Copy();
    return nullptr;
}

void TNetPlay::Status(const QString& text) { form_.KuvekTab().ShowNote(text); }

void TNetPlay::ShowBox(const QString& title, const QString& text)
{
    // open() returns at once, so the network game goes on behind the box. box_ follows the newest
    // box, which lets Ended close it when the game is over.
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, &form_);
    box->setObjectName(QStringLiteral("NetBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    box_ = box;
}

// Returns before the question is answered: the answer comes later through the callback, true just
// for "Allow". The game may have ended by then, so callers check that their host or joiner still
// exists before they pass the answer on.
void TNetPlay::AskUndo(int player, const std::function<void(bool)>& answer)
{
    auto* box = new QMessageBox(QMessageBox::Question, tr("Undo"),
                                tr("%1 asks to take back the last move").arg(form_.Look.Names[player]),
                                QMessageBox::NoButton, &form_);
    box->setObjectName(QStringLiteral("UndoAskBox"));
    QPushButton* allow = box->addButton(tr("Allow"), QMessageBox::AcceptRole);
    box->addButton(tr("Refuse"), QMessageBox::RejectRole);
    box->setDefaultButton(allow);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::buttonClicked, this, [answer, allow](QAbstractButton* b) { answer(b == allow); });
    box->open();
    box_ = box;
}

// Hosting.

void TNetPlay::HostGame()
{
    const TNetSettings s = Current();
    if (form_.Settings)
        StoreNetSettings(*form_.Settings, s);
    THostConfig config;
    config.Port = quint16(s.Port);
    config.Announce = s.Announce;
    // An empty stored address leaves the config's own default in place. Text that does not parse
    // gives a null QHostAddress, which the next check turns into a message.
    if (!s.Listen.isEmpty())
        config.Address = QHostAddress(s.Listen);
    if (config.Address.isNull()) {
        ShowBox(tr("Host game"), tr("The stored address to host on, %1, is not an address.").arg(s.Listen));
        return;
    }
    Host(config);
}

// Everything that can refuse comes first, and the window's own game is ended only after listening
// has succeeded. After that point the method cannot fail. The config is taken by value because it
// is filled in along the way.
bool TNetPlay::Host(THostConfig config)
{
    if (Active())
        return false;
    // In this mode another address is replaced rather than refused, and the announcement is
    // switched off whatever the tab says.
    if (NetLoopbackOnly()) {
        if (!config.Address.isLoopback())
            config.Address = QHostAddress::LocalHost;
        config.Announce = false;
    }
    TGkuvek& e = *form_.Engine;
    const TNetSettings s = Current();
    config.Width = e.FieldWidth;
    config.Height = e.FieldHeight;
    // The start position and the existing cells are handed over just for a custom field; otherwise
    // the config keeps its defaults and the size alone describes the board.
    if (!e.DefaultField) {
        config.StartOwners = form_.CustomOwners;
        config.CellExists = form_.CustomExists;
    }
    // Seats count from 1, so entry 0 is skipped. A single planned seat is enough to keep the
    // caller's whole plan; the players of the settings are taken only when all seats are None.
    const bool planned = std::any_of(config.Seats.begin() + 1, config.Seats.end(),
                                     [](const TSeatPlan& p) { return p.Kind != TSeatKind::None; });
    for (int p = 1; p <= MaxPlayers && !planned; ++p) {
        const TPlayerRec& slot = e.Players[p];
        TSeatPlan& plan = config.Seats[p];
        plan.Level = slot.Level;
        plan.Lightened = slot.Lightened;
        // The first match decides: a computer stays a computer, a slot that is neither computer
        // nor human is left out, and a human is Network or Local by the window's NetworkSeats. For
        // example, a human slot with NetworkSeats false becomes Local.
        plan.Kind = slot.Kind == KindComputer ? TSeatKind::Computer
                    : slot.Kind != KindHuman  ? TSeatKind::None
                    : form_.NetworkSeats[p]   ? TSeatKind::Network
                                              : TSeatKind::Local;
    }
    if (std::none_of(config.Seats.begin() + 1, config.Seats.end(),
                     [](const TSeatPlan& p) { return p.Kind == TSeatKind::Network; })) {
        ShowBox(tr("Host game"), tr("Make at least one player \"Network\" on \"Settings\" to host a game."));
        return false;
    }
    // A name the caller gave is kept. Otherwise the stored player name is used, and the colour's
    // name if that is empty too; two local seats without given names therefore share the stored
    // one.
    for (int p = 1; p <= MaxPlayers; ++p)
        if (config.Seats[p].Kind == TSeatKind::Local && config.LocalNames[p].isEmpty())
            config.LocalNames[p] = s.Name.isEmpty() ? form_.Look.Names[p] : s.Name;
    // Taking seats does not start the game by itself: NewGame does that with StartNow, when the
    // person hosting decides to.
    config.AutoStart = false;
    config.Games = 1;
    config.AppVersion = QCoreApplication::applicationVersion();
    config.AwayLevel = panel_->Level()->value();
    host_ = std::make_unique<TNetHost>(config);
    QString error;
    // host_ is dropped before the message appears, so Active() is false again and the user can
    // change the port and try once more.
    if (!host_->Listen(&error)) {
        host_.reset();
        ShowBox(tr("Host game"), tr("Cannot host on port %1: %2").arg(config.Port).arg(error));
        return false;
    }
    // Only now does the game on this screen end, the hosted one taking the board: a refusal above leaves it in play.
    form_.Button7Click();
    TGkuvek& h = host_->Engine();
    for (int p = 1; p <= MaxPlayers; ++p) {
        h.PlayerNames[p] = form_.Look.Names[p].toStdString();
        h.PlayerColors[p] = form_.Look.Colors[p];
    }
    // The host's handlers are already set in its engine at this point, and the board's are wrapped
    // around them. The signals are connected afterwards, so ShowHostSeats and the others find the
    // board in place.
    BindHostBoard();
    connect(host_.get(), &TNetHost::seatsChanged, this, &TNetPlay::ShowHostSeats);
    connect(host_.get(), &TNetHost::gameStarted, this, [this] { panel_->Level()->setEnabled(false); });
    connect(host_.get(), &TNetHost::undoAsked, this, [this](int player) {
        AskUndo(player, [this](bool allow) {
            if (host_)
                host_->AnswerUndo(allow);
        });
    });
    connect(host_.get(), &TNetHost::undoRefused, this, [this] { Status(tr("The undo was refused.")); });
    connect(host_.get(), &TNetHost::undoDone, this, [this] {
        // The marked move has just been taken back, so the mark must go before the board is drawn
        // again.
        if (board_)
            board_->SetLastMove(std::nullopt);
        Redraw();
        ShowButtons();
    });
    // host_ stays set after the last game, so Active() remains true and the window's own game does
    // not take the board. "New game" or the panel's button ends this state.
    connect(host_.get(), &TNetHost::allGamesEnded, this, [this] {
        // Listening ends with the hosted game; the board keeps showing how it ended.
        host_->StopHosting();
        ShowHostSeats();
    });

    QStringList addresses;
    const QHostAddress at = host_->Address();
    // A wildcard address is of no use to a friend, so the machine's real ones are listed instead,
    // without loopback and link-local ones, and without IPv6 when just IPv4 is listened on. If
    // none is left, the loopback address stands in, so first() below has an entry.
    if (at == QHostAddress::Any || at == QHostAddress::AnyIPv4 || at == QHostAddress::AnyIPv6) {
        for (const QHostAddress& a : QNetworkInterface::allAddresses())
            if (!a.isLoopback() && !a.isLinkLocal() && (at != QHostAddress::AnyIPv4 || a.protocol() == QAbstractSocket::IPv4Protocol))
                addresses.append(AddressWithPort(a, host_->Port()));
        if (addresses.isEmpty())
            addresses.append(AddressWithPort(QHostAddress::LocalHost, host_->Port()));
    } else {
        addresses.append(AddressWithPort(at, host_->Port()));
    }
    hostedAt_ = addresses.first();
    panel_->Level()->setEnabled(true);
    panel_->ShowHosting(tr("Address: %1\nRoom code: %2").arg(addresses.join(QStringLiteral(", ")), host_->Code()));
    Status(tr("Hosting on %1, room code %2").arg(addresses.join(QStringLiteral(", ")), host_->Code()));
    ShowHostSeats();
    tick_->start();
    ShowButtons();
    emit activeChanged();
    return true;
}

// Wraps the engine's handlers so that the hosting side runs first and the drawing second. It must
// run once for each new host, since a second call would wrap the wrappers and draw everything
// twice.
void TNetPlay::BindHostBoard()
{
    TGkuvek& h = host_->Engine();
    board_ = std::make_unique<TBoard2D>(h, form_.Look, form_.CellSize, form_.ShowLastMove, form_.KuvekTab().Controls());
    board_->Clear2D(nullptr);
    // The host's own handlers tell the joiners; the board is drawn after them.
    auto then = [this](TEngineEvent first, void (TBoard2D::*draw)(TGkuvek*)) {
        // The earlier handler is captured by value, because the engine's slot is about to be
        // overwritten with this lambda. The test of board_ covers calls that come after the board
        // has gone.
        return [this, first, draw](TGkuvek* s) {
            if (first)
                first(s);
            if (board_)
                (board_.get()->*draw)(s);
        };
    };
    h.OnFieldInit = then(h.OnFieldInit, &TBoard2D::Redraw2D);
    // The undo button follows the game: each turn may give or take a move to take back.
    h.OnTurn = [this, turn = then(h.OnTurn, &TBoard2D::Turn2D)](TGkuvek* s) {
        turn(s);
        ShowButtons();
    };
    h.OnBoardChanged = then(nullptr, &TBoard2D::Redraw2D);
    h.OnScore = then(nullptr, &TBoard2D::Score2D);
    h.OnStatus = then(nullptr, &TBoard2D::Status2D);
    h.OnProgress = then(nullptr, &TBoard2D::Progress2D);
    h.OnClear = then(nullptr, &TBoard2D::Clear2D);
    h.OnDeselect = then(nullptr, &TBoard2D::Redraw2D);
    h.OnSelect = [this](int c, int r, TGkuvek* s) {
        if (board_)
            board_->Select2D(c, r, s);
    };
    auto move = h.OnMove;
    h.OnMove = [this, move](std::unique_ptr<TMoveRecord> m) {
        // The record has a single owner and the host's handler consumes it, so the board's copy
        // must be made before the move is passed on.
        auto shown = std::make_unique<TMoveRecord>(*m);
        if (move)
            move(std::move(m));
        if (board_)
            board_->Move2D(std::move(shown));
    };
    auto winner = h.OnWinner;
    h.OnWinner = [this, winner](int w, int unused, TGkuvek* s) {
        if (winner)
            winner(w, unused, s);
        if (board_)
            board_->Winner2D(w, unused, s);
    };
}

QString TNetPlay::SeatLine(int seat, const QString& state, const QString& name, int level, int leftMs) const
{
    const QString colour = form_.Look.Names[seat];
    if (state == QLatin1String("waiting"))
        return QStringLiteral("%1: %2").arg(colour, tr("waiting for a player"));
    // Rounds up to whole seconds and never goes below zero: 29001 ms gives 30000 / 1000 = 30,
    // 29000 ms gives 29, and a countdown that has run out shows 0.
    if (state == QLatin1String("away"))
        return tr("%1 has left — waiting %2 s").arg(colour).arg(std::max(0, leftMs + 999) / 1000);
    if (state == QLatin1String("computer"))
        return QStringLiteral("%1: %2").arg(colour, tr("computer, level %1").arg(level));
    if (state == QLatin1String("playing"))
        return QStringLiteral("%1: %2").arg(colour, name);
    // A seat in state "none", or in one this window does not know, gets an empty line.
    return QString();
}

// Puts the names on a copy of the look. form_.Look stays as it was, which lets Ended bring the
// usual names back and keeps the colour names available for the status texts.
void TNetPlay::ShowNames(const std::array<QString, MaxPlayers + 1>& names)
{
    TPlayerLook look = form_.Look;
    for (int p = 1; p <= MaxPlayers; ++p)
        if (!names[p].isEmpty())
            look.Names[p] = names[p];
    form_.KuvekTab().ShowColours(look);
}

void TNetPlay::ShowHostSeats()
{
    if (!host_)
        return;
    std::array<QString, MaxPlayers + 1> names;
    QString away;
    for (int p = 1; p <= MaxPlayers; ++p) {
        const TSeatState state = host_->SeatState(p);
        const TSeatPlan& plan = host_->Config().Seats[p];
        // A planned computer has a level of its own; a seat that the computer took over plays at
        // the level for away players. SeatLine uses the number just for the state "computer".
        const int level = plan.Kind == TSeatKind::Computer ? plan.Level : host_->Config().AwayLevel;
        // The state's number is the index into SeatStateNames, so that table must keep the order
        // of the enum and grow with it.
        const QString line =
            SeatLine(p, QLatin1String(SeatStateNames[int(state)]), host_->SeatName(p), level, host_->AwayLeftMs(p));
        panel_->ShowSeat(p, line, form_.Look.Colors[p]);
        if (state == TSeatState::Playing || state == TSeatState::Away)
            names[p] = host_->SeatName(p);
        // The status line has room for one countdown: with several players away, the one with the
        // highest seat number is shown there, while the panel lists them all.
        if (state == TSeatState::Away)
            away = line;
    }
    ShowNames(names);
    if (!away.isEmpty())
        Status(away);
}

void TNetPlay::StopHosting()
{
    if (!host_)
        return;
    // Disconnecting comes first, so that signals raised while the hosting shuts down do not call
    // ShowHostSeats or Redraw on a game that is being put away.
    host_->disconnect(this);
    host_->StopHosting();
    TGkuvek& h = host_->Engine();
    // The handlers must be cleared as well as the engine stopped: they test just board_, and by
    // the time of a late call that could already be the board of the next network game.
    h.Stop();
    // The engine goes later (this may be one of its own calls): it draws nothing more.
    h.OnFieldInit = h.OnBoardChanged = h.OnScore = h.OnStatus = h.OnTurn = h.OnProgress = h.OnClear = h.OnDeselect =
        nullptr;
    h.OnMove = nullptr;
    h.OnSelect = nullptr;
    h.OnWinner = nullptr;
    host_.release()->deleteLater();
    Ended();
    Status(tr("Hosting stopped."));
}

// The common end of hosting and joining. host_ or joiner_ must already be released, since
// ShowButtons and the listeners of activeChanged ask Active(). The released object is deleted by
// the event loop later, so the board can still be taken down before the engine it refers to.
void TNetPlay::Ended()
{
    tick_->stop();
    board_.reset();
    if (box_)
        box_->close();
    panel_->hide();
    hostGone_ = false;
    selCol_ = selRow_ = 0;
    form_.KuvekTab().ShowColours(form_.Look);
    // The window's own board is cleared with its own engine, because the network game had been
    // drawn in the same place.
    if (form_.Board2D)
        form_.Board2D->Clear2D(form_.Engine.get());
    ShowButtons();
    emit activeChanged();
}

// Joining.

void TNetPlay::JoinGame()
{
    if (Active())
        return;
    const TNetSettings s = Current();
    auto* dialog = new TJoinDialog(s.Address, s.Name, !NetLoopbackOnly(), &form_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // Read afresh when the dialog is accepted, because the tab's controls may have changed
        // while it was open. Address and name are stored before the address is taken apart, so
        // they are remembered even if it cannot be split.
        TNetSettings stored = Current();
        stored.Address = dialog->Address();
        stored.Name = dialog->Name();
        if (form_.Settings)
            StoreNetSettings(*form_.Settings, stored);
        TJoinConfig config;
        if (!SplitJoinAddress(dialog->Address(), 7373, &config.Host, &config.Port))
            return;
        config.Code = dialog->Code();
        config.Name = dialog->Name();
        Join(config);
    });
    dialog->open();
}

// Turns the reason into a translated text. Where a detail matters it is cut out of the English
// line, so the patterns here must match the wording of those lines exactly; a line that does not
// match is shown as it came.
QString TNetPlay::RefusalText(TJoinRefusal why, const QString& line) const
{
    switch (why) {
    case TJoinRefusal::WrongCode: return tr("Wrong room code.");
    case TJoinRefusal::LockedOut: return tr("Too many wrong room codes from this address: try again in a minute.");
    case TJoinRefusal::Full: return tr("The game is full.");
    case TJoinRefusal::OtherVersion: {
        // For "The host runs Kuvek 2.1, you run 2.0" the captures are 2.1 and 2.0, which go into
        // the translated sentence.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^The host runs Kuvek (.*), you run (.*)$")).match(line);
        return m.hasMatch() ? tr("The host runs Kuvek %1, you run %2").arg(m.captured(1), m.captured(2)) : line;
    }
    case TJoinRefusal::BadHost: return tr("That host does not play Kuvek by the room code.");
    case TJoinRefusal::Lost:
        // section from 1 keeps everything after the first ": ", so a reason that contains ": "
        // itself is not cut short.
        return line.startsWith(QLatin1String("Cannot reach the host: "))
                   ? tr("Cannot reach the host: %1").arg(line.section(QStringLiteral(": "), 1))
                   : tr("The host does not answer.");
    case TJoinRefusal::None: break;
    }
    return line;
}

void TNetPlay::Join(TJoinConfig config)
{
    if (Active())
        return;
    if (NetLoopbackOnly() && !IsLoopbackHost(config.Host)) {
        ShowBox(tr("Join game"), tr("Cannot reach the host: %1").arg(config.Host));
        return;
    }
    form_.Button7Click();
    refused_.clear();
    config.Computer = false;
    config.AskUndo = true;
    config.AppVersion = QCoreApplication::applicationVersion();
    // A host name is not a numeric address: QHostAddress is then null, its text is empty and the
    // result starts with the colon. In that case the name is used as typed, for example
    // "myhost:5000". The text also serves as the key of the stored token.
    const QString where = AddressWithPort(QHostAddress(config.Host), config.Port).startsWith(u':')
                              ? QStringLiteral("%1:%2").arg(config.Host).arg(config.Port)
                              : AddressWithPort(QHostAddress(config.Host), config.Port);
    const QString code = config.Code;
    // A token given by the caller wins; the stored one is used only if it belongs to the same host
    // and room code.
    if (config.RejoinToken.isEmpty())
        config.RejoinToken = StoredToken(where, code);
    joiner_ = std::make_unique<TNetJoiner>(config);
    TNetJoiner* j = joiner_.get();
    board_ = std::make_unique<TBoard2D>(j->Copy(), form_.Look, form_.CellSize, form_.ShowLastMove,
                                        form_.KuvekTab().Controls());
    board_->Clear2D(nullptr);
    // The token is stored as soon as the seat is given, so that a crash at any later moment still
    // leaves the means to get the seat back.
    connect(j, &TNetJoiner::joined, this, [this, where, code](int seat) {
        StoreToken(where, code, joiner_->Token());
        panel_->ShowJoined(tr("Host: %1\nYour seat: %2").arg(where, form_.Look.Names[seat]));
        Status(tr("Joined as %1: waiting for the host to start.").arg(form_.Look.Names[seat]));
        ShowJoinerSeats();
        ShowButtons();
    });
    connect(j, &TNetJoiner::refused, this, [this](const QString& line) {
        if (!joiner_ || joiner_->Seat() != 0)
            return; // a joined game that lost its host: hostLeft tells
        // The text is made while the joiner still exists. The joiner is then released with
        // deleteLater, not destroyed, because this code runs inside one of its own signals.
        const QString text = RefusalText(joiner_->Refusal(), line);
        joiner_->disconnect(this);
        joiner_.release()->deleteLater();
        // Ended closes the open box, so the box with the refusal has to be shown after it.
        Ended();
        refused_ = text;
        Status(text);
        ShowBox(tr("Join game"), text);
    });
    connect(j, &TNetJoiner::hostLeft, this, [this] {
        // joiner_ is kept, so the copy stays on the board and Active() stays true until the user
        // presses the button. The flag is what stops clicks, undo and the selection from now on.
        hostGone_ = true;
        selCol_ = selRow_ = 0;
        JoinerRedraw();
        panel_->StopButton()->setText(tr("Close"));
        Status(tr("The host has left"));
        ShowBox(tr("Network game"), tr("The host has left. The game stays on the board as it was."));
        ShowButtons();
    });
    connect(j, &TNetJoiner::gameStarted, this, [this] {
        selCol_ = selRow_ = 0;
        if (board_)
            board_->SetLastMove(std::nullopt);
        JoinerRedraw();
    });
    connect(j, &TNetJoiner::turn, this, [this](int player) {
        JoinerRedraw();
        Status(player == joiner_->Seat() ? tr("Your move") : tr("%1 to move").arg(form_.Look.Names[player]));
        ShowButtons();
    });
    // The last parameter is named tr and hides the translation function, so no text can be
    // translated inside this handler.
    connect(j, &TNetJoiner::moveArrived, this, [this](int player, int fc, int fr, int tc, int tr) {
        if (board_)
            board_->SetLastMove(TFramedMove{fc, fr, tc, tr, std::uint8_t(player)});
    });
    connect(j, &TNetJoiner::moveRefused, this, [this] {
        Status(tr("The host refused that move."));
        JoinerRedraw();
    });
    connect(j, &TNetJoiner::undoAsked, this, [this](int player) {
        AskUndo(player, [this](bool allow) {
            if (joiner_ && !hostGone_)
                joiner_->AnswerUndo(allow);
        });
    });
    connect(j, &TNetJoiner::undoResult, this, [this](bool done) {
        if (!done)
            Status(tr("The undo was refused."));
        else if (board_)
            board_->SetLastMove(std::nullopt);
    });
    connect(j, &TNetJoiner::seatsChanged, this, &TNetPlay::ShowJoinerSeats);
    connect(j, &TNetJoiner::gameEnded, this, [this] {
        selCol_ = selRow_ = 0;
        JoinerRedraw();
        // A winner from 1 to MaxPlayers is a player and 0 is shown as a draw; JoinerRedraw treats
        // a negative value as a game still going on.
        const int w = joiner_->Winner();
        Status(w >= 1 && w <= MaxPlayers ? tr("%1 won").arg(form_.Look.Names[w]) : tr("Draw"));
        ShowButtons();
    });
    tick_->start();
    Status(tr("Joining %1…").arg(where));
    emit activeChanged();
    // Comes last, so that every signal is connected and the board exists before the joiner can
    // report anything.
    j->Start();
}

void TNetPlay::ShowJoinerSeats()
{
    if (!joiner_)
        return;
    // The remaining times just received count from this moment; Tick subtracts what has passed
    // since.
    seatsHeard_.start();
    std::array<QString, MaxPlayers + 1> names;
    QString away;
    for (int p = 1; p <= MaxPlayers; ++p) {
        const TNetJoiner::SeatInfo& s = joiner_->Seats()[p];
        const QString line = SeatLine(p, s.State, s.Name, s.Level, s.LeftMs);
        panel_->ShowSeat(p, line, form_.Look.Colors[p]);
        if (s.State == QLatin1String("playing") || s.State == QLatin1String("away"))
            names[p] = s.Name;
        if (s.State == QLatin1String("away"))
            away = line;
    }
    ShowNames(names);
    if (!away.isEmpty())
        Status(away);
}

// Does nothing before the first game has started. The order matters: the position is drawn first
// and the chip taken last, or the redraw would wipe out the selection.
void TNetPlay::JoinerRedraw()
{
    if (!joiner_ || !board_ || joiner_->Game() == 0)
        return;
    board_->Redraw2D(nullptr);
    board_->Score2D(nullptr);
    const int w = joiner_->Winner();
    if (w >= 0)
        board_->Winner2D(w, 0, nullptr);
    else
        board_->Turn2D(nullptr);
    if (selCol_ && !hostGone_)
        board_->Select2D(selCol_, selRow_, nullptr);
}

// The first click takes one of the player's own chips, the second sends the move. Needs joiner_,
// which Click ensures. Clicks off the field, out of turn, or before or after the game are ignored.
void TNetPlay::JoinerClick(int col, int row)
{
    const TGkuvek& c = joiner_->Copy();
    const int seat = joiner_->Seat();
    if (hostGone_ || joiner_->Game() == 0 || joiner_->Winner() >= 0 || seat == 0 || c.Current != seat ||
        col < 1 || row < 1 || col > c.FieldWidth || row > c.FieldHeight)
        return;
    if (c.Owner(col, row) == seat) {
        // The same chip again puts it down, and another chip of one's own takes its place. Column
        // 0 means none is taken, since columns count from 1.
        const bool same = col == selCol_ && row == selRow_;
        selCol_ = same ? 0 : col;
        selRow_ = same ? 0 : row;
        JoinerRedraw();
        return;
    }
    const int dx = col - selCol_, dy = row - selRow_;
    // A move reaches at most two cells each way, and the offsets are checked before IsTarget sees
    // them. With the chip at column 3, a click on column 5 gives dx 2 and goes on; column 6 gives
    // 3 and is ignored, and the chip stays taken.
    if (selCol_ == 0 || dx < -2 || dx > 2 || dy < -2 || dy > 2 || !c.IsTarget(c.Owner, selCol_, selRow_, dx, dy))
        return;
    // A request: the board shows the move only once the host has played it.
    joiner_->RequestMove(selCol_, selRow_, col, row);
    selCol_ = selRow_ = 0;
    JoinerRedraw();
}

void TNetPlay::Leave()
{
    if (!joiner_)
        return;
    // Leaving is the player's own act, so the signals are cut before the connection is dropped and
    // cannot bring up the message that the host has left.
    joiner_->disconnect(this);
    joiner_->Drop();
    joiner_.release()->deleteLater();
    Ended();
    Status(tr("You left the network game."));
}

// The window's actions.

bool TNetPlay::Click(int x, int y)
{
    // True means that the click belongs to the network game, even if it had no effect there; the
    // window must not then play it in its own game.
    if (!Active())
        return false;
    // A cell size of 0 would divide by zero. Pixels become cells counted from 1: with cells of 40,
    // x = 95 gives 95 / 40 + 1 = 3.
    const int s = std::max(form_.CellSize, 1);
    const int col = x / s + 1, row = y / s + 1;
    if (host_)
        host_->LocalClick(col, row);
    else
        JoinerClick(col, row);
    return true;
}

bool TNetPlay::NewGame()
{
    if (!Active())
        return false;
    // A joiner cannot start a game, but the action is still taken as handled, so that the window
    // does not start one of its own under the network game.
    if (joiner_)
        return true;
    // Seats are set but nothing has been played yet: this press starts the hosted game, with the
    // level the panel shows now and not the one it had when hosting began.
    if (host_->GamesEnded() == 0 && !host_->Running()) {
        host_->StartNow(panel_->Level()->value());
        return true;
    }
    if (host_->Running())
        return true;
    // After the hosted game "New game" is a game on this screen again.
    StopHosting();
    return false;
}

// Only asks: the position changes when the others have agreed and undoDone or undoResult comes
// back. True is returned even if there is nothing to take back, which keeps the window from
// undoing in its own game.
bool TNetPlay::Undo()
{
    if (host_) {
        if (host_->Running() && host_->Engine().CanUndo()) {
            Status(tr("Asking the others to take back the last move…"));
            host_->LocalUndo();
        }
        return true;
    }
    if (joiner_) {
        if (!hostGone_) {
            Status(tr("Asking the others to take back the last move…"));
            joiner_->RequestUndo();
        }
        return true;
    }
    return false;
}

void TNetPlay::Redraw()
{
    if (joiner_)
        return JoinerRedraw();
    if (!host_ || !board_)
        return;
    TGkuvek& h = host_->Engine();
    // Before the hosted game starts the board stays empty, whatever the window's own last game left there.
    if (h.State == StateIdle && h.EndedWith < 0)
        return board_->Clear2D(&h);
    board_->Redraw2D(&h);
    board_->Score2D(&h);
    // An idle engine at this point has finished its game, since the case of one not yet started
    // returned above; the result is drawn instead of the turn.
    if (h.State == StateIdle)
        board_->Winner2D(h.EndedWith, 0, &h);
    else
        board_->Turn2D(&h);
}

void TNetPlay::ShowButtons()
{
    TKuvekTab& tab = form_.KuvekTab();
    buttons_.HostGame->setEnabled(!Active());
    buttons_.JoinGame->setEnabled(!Active());
    bool undo = false;
    if (host_) {
        // The host may ask for an undo only if someone plays at this computer; with just network
        // and computer seats the button stays off.
        bool local = false;
        for (int p = 1; p <= MaxPlayers; ++p)
            local = local || host_->Config().Seats[p].Kind == TSeatKind::Local;
        undo = local && host_->Running() && host_->Engine().CanUndo();
    } else if (joiner_) {
        undo = !hostGone_ && joiner_->Game() > 0 && joiner_->Winner() < 0 && !joiner_->Moves().empty();
    }
    // Without a network game these three buttons are left alone, as their state is then the
    // window's business.
    if (Active()) {
        tab.UndoButton()->setEnabled(undo);
        tab.RedoButton()->setEnabled(false);
        tab.HintButton()->setEnabled(false);
    }
}

// Runs four times a second while a network game is on, often enough for the countdowns to move by
// whole seconds.
void TNetPlay::Tick()
{
    if (host_) {
        host_->Engine().PollProgress();
        for (int p = 1; p <= MaxPlayers; ++p)
            if (host_->SeatState(p) == TSeatState::Away) {
                // One call redraws all the seats, so the loop ends at the first player who is
                // away.
                ShowHostSeats();
                break;
            }
    }
    if (joiner_ && seatsHeard_.isValid()) {
        for (int p = 1; p <= MaxPlayers; ++p) {
            const TNetJoiner::SeatInfo& s = joiner_->Seats()[p];
            // The joiner counts down by itself between two messages from the host: 20000 ms left
            // with 3250 ms passed gives 16750, shown as 17 s. Nothing is asked of the host.
            if (s.State == QLatin1String("away"))
                panel_->ShowSeat(p, SeatLine(p, s.State, s.Name, s.Level, s.LeftMs - int(seatsHeard_.elapsed())),
                                 form_.Look.Colors[p]);
        }
    }
}

QByteArray TNetPlay::StoredToken(const QString& where, const QString& code) const
{
    if (!form_.Settings)
        return {};
    const QStringList kept = form_.Settings->ReadString(QStringLiteral("network"), QStringLiteral("rejoin"), QString())
                                 .split(u' ');
    // The entry is three words: host, code and token in hex. An absent entry does not split into
    // three and so gives no token. The code is compared without regard to case, the host exactly.
    if (kept.size() != 3 || kept[0] != where || kept[1].compare(code, Qt::CaseInsensitive) != 0)
        return {};
    return QByteArray::fromHex(kept[2].toLatin1());
}

// One entry is kept, so joining another game replaces the token of the one before. An empty token
// leaves the stored one as it is.
void TNetPlay::StoreToken(const QString& where, const QString& code, const QByteArray& token)
{
    if (!form_.Settings || token.isEmpty())
        return;
    form_.Settings->WriteString(QStringLiteral("network"), QStringLiteral("rejoin"),
                                QStringLiteral("%1 %2 %3").arg(where, code.toUpper(), QString::fromLatin1(token.toHex())));
    // Written out at once, because the token is needed precisely when the program did not close in
    // the normal way.
    form_.Settings->Flush();
}

std::string TNetPlay::DumpText() const
{
    const TGkuvek* e = Shown();
    if (!e)
        return DumpNote();
    // -1 stands for a game not ended. The host's result is read only while the engine is idle; if
    // Shown() gave an engine and host_ is null, joiner_ is set.
    const int ended = host_ ? (e->State == StateIdle ? e->EndedWith : -1) : joiner_->Winner();
    std::string text = FieldDumpText(*e, ended);
    if (host_) {
        text += "net host " + hostedAt_.toStdString() + " code " + host_->Code().toStdString() + "\n";
        for (int p = 1; p <= MaxPlayers; ++p)
            text += "net seat" + std::to_string(p) + " " + SeatStateNames[int(host_->SeatState(p))] + "\n";
    } else {
        text += "net seat " + std::to_string(joiner_->Seat()) + "\n";
        for (int p = 1; p <= MaxPlayers; ++p) {
            // Until the host has told of a seat its state is empty; it is written as "none", the
            // word the host's own dump uses, so that both dumps read alike.
            const QString state = joiner_->Seats()[p].State;
            text += "net seat" + std::to_string(p) + " " + (state.isEmpty() ? "none" : state.toStdString()) + "\n";
        }
        if (hostGone_)
            text += "net gone 1\n";
    }
    return text;
}

std::string TNetPlay::DumpNote() const
{
    return refused_.isEmpty() ? std::string() : "net refused " + refused_.toStdString() + "\n";
}

QString TNetPlay::HelpText()
{
    return tr("<p><b>Playing with friends.</b> On \"Settings\" make one or more players \"Network\", then press "
              "\"Host game\" on \"Kuvek\": the panel and the status line show the address, the port and the room "
              "code to give to your friends; a seat nobody has taken yet says \"waiting for a player\". Press \"New "
              "game\" when the seats are taken, or earlier: an empty seat is then played by the computer of the level "
              "in the panel. \"Join game\" asks for the host's address (host:port), the room code and your name, and "
              "lists the games of the local network; your clicks are sent to the host, who plays them by the rules. "
              "\"Undo\" asks the others first. \"Stop hosting\" closes the game; \"Port\" and \"Announce\" on "
              "\"Kuvek\" choose the port and whether the game is announced on the local network.</p>") +
           tr("<p>Ctrl+G: \"Host game\". Ctrl+J: \"Join game\". A joiner whose window closed or crashed joins again "
              "with the same address and room code and gets its seat back.</p>");
}

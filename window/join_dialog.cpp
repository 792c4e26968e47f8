/*
 * Asks for what joining a network game needs: an address, a room code and a name. Every change to
 * the address or the code runs Check, which enables the Join button only while both are well
 * formed. Announced games arrive through TGameList, whose signal rebuilds the visible list;
 * picking a row there writes that game's address into the address field, which runs Check in turn.
 */
#include "join_dialog.h"

#include <game_list.h>
#include <protocol.h>
#include <room_code.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// `host` and `port` are written only on success. "[::1]:7000" gives ::1 and 7000, while "[::1]"
// and a bare "::1" keep the default port.
bool SplitJoinAddress(const QString& typed, quint16 defaultPort, QString* host, quint16* port)
{
    const QString text = typed.trimmed();
    QString h = text;
    int p = defaultPort;
    const int colon = text.lastIndexOf(u':');
    if (text.startsWith(u'[')) {
        const int close = text.indexOf(u']');
        if (close < 0)
            return false;
        h = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':'))
                return false;
            bool ok = false;
            p = rest.mid(1).toInt(&ok);
            if (!ok)
                return false;
        }
    } else if (colon >= 0 && text.indexOf(u':') == colon) {
        // One colon: name or IPv4 and port; more: a bare IPv6 address.
        h = text.left(colon);
        bool ok = false;
        p = text.mid(colon + 1).toInt(&ok);
        if (!ok)
            return false;
    }
    // The range is checked while the port is still an int: cast first, 65537 would wrap to 1 and
    // pass.
    if (h.isEmpty() || p < 1 || p > 65535 || h.contains(u' '))
        return false;
    *host = h;
    *port = quint16(p);
    return true;
}

TJoinDialog::TJoinDialog(const QString& address, const QString& name, bool listLan, QWidget* parent)
    : QDialog(parent), list_(new TGameList(this))
{
    setObjectName(QStringLiteral("JoinDialog"));
    setWindowTitle(tr("Join game"));
    auto* form = new QFormLayout;
    address_ = new QLineEdit(address);
    address_->setObjectName(QStringLiteral("JoinAddress"));
    address_->setPlaceholderText(tr("host:port"));
    code_ = new QLineEdit;
    code_->setObjectName(QStringLiteral("JoinCode"));
    code_->setMaxLength(RoomCodeLength);
    name_ = new QLineEdit(name);
    name_->setObjectName(QStringLiteral("JoinName"));
    name_->setMaxLength(MaxNameLength);
    form->addRow(tr("Address"), address_);
    form->addRow(tr("Room code"), code_);
    form->addRow(tr("Your name"), name_);
    games_ = new QListWidget;
    games_->setObjectName(QStringLiteral("JoinList"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(tr("Join"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("Games on the local network:")));
    layout->addWidget(games_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &TGameList::gamesChanged, this, &TJoinDialog::ShowGames);
    // The row is -1 when nothing is selected, hence the lower bound. Rows index Games() directly,
    // so ShowGames must add one item for each game, in the same order.
    connect(games_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < int(list_->Games().size()))
            address_->setText(TGameList::JoinAddress(list_->Games()[std::size_t(row)]));
    });
    for (QLineEdit* edit : {address_, code_})
        connect(edit, &QLineEdit::textChanged, this, &TJoinDialog::Check);
    if (listLan)
        list_->Listen(AnnouncePort, nullptr);
    // The address was filled in before the signals were connected, so the button's first state has
    // to be set here.
    Check();
}

TJoinDialog::~TJoinDialog() = default;

QString TJoinDialog::Address() const { return address_->text().trimmed(); }
QString TJoinDialog::Code() const { return NormalRoomCode(code_->text()); }
QString TJoinDialog::Name() const { return CleanName(name_->text()); }

// The split host and port are only a test here and are dropped; Address() returns the text as
// typed, without the spaces around it. An address without a port is judged with 7373.
void TJoinDialog::Check()
{
    QString host;
    quint16 port = 0;
    ok_->setEnabled(SplitJoinAddress(Address(), 7373, &host, &port) && IsRoomCode(Code()));
}

void TJoinDialog::ShowGames()
{
    // Rebuilding the list can change its current row; with its signals blocked, a refresh cannot
    // overwrite the address the player is typing.
    const QSignalBlocker quiet(games_);
    games_->clear();
    for (const TGameList::Game& g : list_->Games())
        games_->addItem(tr("%1: %2 × %3, free seats: %4")
                            .arg(g.Announcement.HostName)
                            .arg(g.Announcement.Width)
                            .arg(g.Announcement.Height)
                            .arg(g.Announcement.FreeSeats));
}

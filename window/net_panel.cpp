/*
 * Provides the controls of a network game in the tab. PlaceNetButtons adds the ones that start or
 * join a game; TNetPanel is a hidden box that ShowHosting or ShowJoined fills and brings to the
 * front, while ShowSeat updates one seat's line. No click is handled here and no connection
 * opened.
 */
#include "net_panel.h"

#include "form_layout.h"
#include "player_look.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

// The tab must already hold "GroupBox10", which the constructor of TKuvekTab makes.
TNetButtons PlaceNetButtons(QWidget* tab)
{
    TNetButtons b;
    // In the free right half of "Matches won:": the room under the game's buttons holds the move list.
    QWidget* in = tab->findChild<QWidget*>(QStringLiteral("GroupBox10"));
    // The count fields end at 88 + 49 = 137, so 145 clears them, and the last control ends at 108,
    // above "Reset" at 120.
    const int x = 145, y = 14;
    b.HostGame = Placed(new QPushButton(TNetPanel::tr("Host game"), in), "HostGameButton", x, y, 90, 23);
    b.JoinGame = Placed(new QPushButton(TNetPanel::tr("Join game"), in), "JoinGameButton", x, y + 25, 90, 23);
    PlacedLabel(in, "NetPortLabel", TNetPanel::tr("Port"), x, y + 53, 28);
    b.Port = Placed(new QSpinBox(in), "NetPort", x + 30, y + 50, 60, 22);
    b.Port->setRange(0, 65535); // 0 picks a free port
    b.Port->setValue(7373);
    b.Announce = Placed(new QCheckBox(TNetPanel::tr("Announce"), in), "NetAnnounce", x, y + 76, 90, 18);
    b.Announce->setChecked(true);
    b.Announce->setToolTip(TNetPanel::tr("Tell the computers of the local network about the game while seats are free"));
    return b;
}

TNetPanel::TNetPanel(QWidget* tab) : QGroupBox(tr("Network game"), tab)
{
    setObjectName(QStringLiteral("NetPanel"));
    // Spans the move list and "Matches won:": 148 + 237 = 385, where that box ends.
    Placed(this, "NetPanel", 376, 148, 241, 237);
    where_ = Placed(new QLabel(this), "NetWhere", 8, 16, 225, 44);
    where_->setWordWrap(true);
    where_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The address and the code are for telling friends: they can be copied.
    where_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The unused first name lets a seat's number serve as the index.
    static const char* const names[] = {"", "NetSeat1", "NetSeat2", "NetSeat3", "NetSeat4"};
    for (int p = 1; p <= MaxPlayers; ++p)
        seats_[p] = PlacedLabel(this, names[p], QString(), 8, 62 + (p - 1) * 20, 225);
    levelLabel_ = PlacedLabel(this, "NetLevelLabel", tr("Empty seats: computer level"), 8, 149, 160);
    level_ = Placed(new QSpinBox(this), "NetLevel", 172, 146, 61, 22);
    level_->setRange(1, 6);
    level_->setValue(3);
    stop_ = Placed(new QPushButton(tr("Stop hosting"), this), "NetStop", 8, 200, 225, 28);
    // Without a filled background the widgets underneath would show through.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RgbColor(0xDDDDDD));
    setPalette(palette);
    hide();
}

void TNetPanel::ShowHosting(const QString& where)
{
    where_->setText(where);
    levelLabel_->show();
    level_->show();
    stop_->setText(tr("Stop hosting"));
    show();
    // The panel overlaps its siblings, so it has to be lifted above them.
    raise();
}

void TNetPanel::ShowJoined(const QString& where)
{
    where_->setText(where);
    // ShowHosting shows these again, so the two modes can follow each other in either order.
    levelLabel_->hide();
    level_->hide();
    stop_->setText(tr("Leave game"));
    show();
    raise();
}

void TNetPanel::ShowSeat(int seat, const QString& text, std::uint32_t colour)
{
    // The seat is 1..MaxPlayers, the labels the constructor makes.
    QLabel* label = seats_[seat];
    label->setText(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, RgbColor(ScaleColor(colour, 1.5)));
    label->setPalette(palette);
}

QString TNetPanel::Where() const { return where_->text(); }

QString TNetPanel::SeatText(int seat) const { return seats_[seat]->text(); }

#pragma once
#include <tgkuvek.h>

#include <QGroupBox>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The controls of network play on the "Kuvek" tab while no game is hosted or joined: "Host game", "Join game",
// the port hosted on and whether the game is announced on the local network.
struct TNetButtons {
    QPushButton* HostGame = nullptr;
    QPushButton* JoinGame = nullptr;
    QSpinBox* Port = nullptr;
    QCheckBox* Announce = nullptr;
};
TNetButtons PlaceNetButtons(QWidget* tab);

// The small panel of a hosted or joined game, over "Matches won:": where the game is (addresses, port and room
// code), who sits in each seat, the level of the computer that takes an empty seat, and "Stop hosting".
class TNetPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TNetPanel(QWidget* tab);

    // The panel of the host, or of a joiner (no level, "Leave game").
    void ShowHosting(const QString& where);
    void ShowJoined(const QString& where);
    void ShowSeat(int seat, const QString& text, std::uint32_t colour);
    QString Where() const;
    QString SeatText(int seat) const;
    QSpinBox* Level() const { return level_; }
    QPushButton* StopButton() const { return stop_; }

private:
    QLabel* where_;
    std::array<QLabel*, MaxPlayers + 1> seats_{};
    QLabel* levelLabel_;
    QSpinBox* level_;
    QPushButton* stop_;
};

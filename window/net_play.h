#pragma once
#include "board2d.h"
#include "net_panel.h"
#include "net_settings.h"

#include <net_host.h>
#include <net_joiner.h>

#include <QElapsedTimer>
#include <QObject>
#include <QMessageBox>
#include <QPointer>

#include <functional>
#include <memory>

class QTimer;
class TForm1;

// Network play in the window: "Host game" opens the game set up on "Settings" to other computers, "Join game"
// takes a seat in someone's. While hosting, the game runs in the host's own engine (TNetHost's), shown on the flat
// board; a joiner's board shows the host's game as it arrives, and its clicks are move requests.
class TNetPlay : public QObject {
    Q_OBJECT
public:
    explicit TNetPlay(TForm1& form);
    ~TNetPlay() override;

    bool Active() const { return Hosting() || Joined(); }
    bool Hosting() const { return host_ != nullptr; }
    bool Joined() const { return joiner_ != nullptr; }

    // "Host game": the field and players of the settings, the port and announcement of the tab.
    void HostGame();
    // Hosts `config` (the seats of the settings are taken when it has none); false with the reason in a box.
    bool Host(THostConfig config);
    void StopHosting();
    // "Join game": asks where to, then joins.
    void JoinGame();
    void Join(TJoinConfig config);
    void Leave();

    // The window's actions while a network game is on; false when they are not the network game's.
    bool Click(int x, int y);
    bool NewGame();
    bool Undo();
    // The board tab is shown again: the network game is drawn anew.
    void Redraw();
    void ShowButtons();

    TNetHost* NetHost() const { return host_.get(); }
    TNetJoiner* Joiner() const { return joiner_.get(); }
    // The engine whose game the board shows: the host's, or the joiner's copy.
    const TGkuvek* Shown() const;
    TNetPanel& Panel() const { return *panel_; }
    const TNetButtons& Buttons() const { return buttons_; }
    // The question or the message box open now, if any.
    QMessageBox* Box() const { return box_; }
    // Help for F1.
    static QString HelpText();
    // For scripts (KUVEK_BOARD_DUMP): the network game's position as the board dump has it ("state", "current",
    // "ended", "size", the rows), then "net host ADDRESS code CODE" while hosting or "net seat N" once joined, a line
    // "net seatN STATE" a seat (waiting, playing, away, computer) and "net gone 1" once the host has left.
    std::string DumpText() const;
    // While no network game is on: "net refused TEXT" after a join was refused, else nothing.
    std::string DumpNote() const;

signals:
    // A game was hosted or joined, or that ended.
    void activeChanged();

private:
    void BindHostBoard();
    void ShowHostSeats();
    void ShowJoinerSeats();
    void ShowNames(const std::array<QString, MaxPlayers + 1>& names);
    void JoinerRedraw();
    void JoinerClick(int col, int row);
    void AskUndo(int player, const std::function<void(bool)>& answer);
    void ShowBox(const QString& title, const QString& text);
    void Tick();
    void Ended();
    QString SeatLine(int seat, const QString& state, const QString& name, int level, int leftMs) const;
    QString RefusalText(TJoinRefusal why, const QString& line) const;
    // The token of the seat last joined, kept in the store with the host's address and the code, so that a joiner
    // started anew (after a crash) takes its seat back.
    QByteArray StoredToken(const QString& where, const QString& code) const;
    void StoreToken(const QString& where, const QString& code, const QByteArray& token);
    void Status(const QString& text);
    TNetSettings Current() const;

    TForm1& form_;
    TNetButtons buttons_;
    TNetPanel* panel_;
    QTimer* tick_;
    std::unique_ptr<TNetHost> host_;
    std::unique_ptr<TNetJoiner> joiner_;
    std::unique_ptr<TBoard2D> board_;
    QPointer<QMessageBox> box_;
    // The joiner's chip taken, waiting for its target.
    int selCol_ = 0, selRow_ = 0;
    // Where the game is hosted ("ADDRESS:PORT"), and the last refusal of a join.
    QString hostedAt_;
    QString refused_;
    // The host has left: the copy stays on the board.
    bool hostGone_ = false;
    // Since the joiner last heard of the seats: the countdowns of those who left go on from there.
    QElapsedTimer seatsHeard_;
};

#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class TGameList;

// "host:port", "[IPv6]:port", a bare IPv6 address or a name (then the port is `defaultPort`); false when the
// text names no host or the port is out of range.
bool SplitJoinAddress(const QString& text, quint16 defaultPort, QString* host, quint16* port);

// "Join game": the host's address, the room code and the player's name; the games the local network announces
// are listed to pick from.
class TJoinDialog : public QDialog {
    Q_OBJECT
public:
    // With `listLan` the dialog listens for the local network's announcements (it only receives).
    TJoinDialog(const QString& address, const QString& name, bool listLan, QWidget* parent = nullptr);
    ~TJoinDialog() override;

    QString Address() const;
    QString Code() const;
    QString Name() const;
    QLineEdit* AddressEdit() const { return address_; }
    QLineEdit* CodeEdit() const { return code_; }
    QLineEdit* NameEdit() const { return name_; }
    QListWidget* Games() const { return games_; }
    // The announcements heard; a test gives it datagrams by hand.
    TGameList* List() const { return list_; }

private:
    void ShowGames();
    void Check();

    QLineEdit* address_;
    QLineEdit* code_;
    QLineEdit* name_;
    QListWidget* games_;
    TGameList* list_;
    QPushButton* ok_ = nullptr;
};

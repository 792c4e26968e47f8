#pragma once
#include "board2d.h"
#include "player_look.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TBevel;
class TBoardHint;
class TBoardKeys;
class TGauge;
class TGkuvek;
class TImage;
class TMoveList;
class TShape;

// The "Kuvek" tab: the flat board, the players' counts and matches won, the turn disc and the
// buttons of a game. The flat board (TBoard2D) draws into its controls; the tab tells what was asked.
class TKuvekTab : public QWidget {
    Q_OBJECT
public:
    explicit TKuvekTab(QWidget* parent = nullptr);

    // What the flat board draws into.
    TKuvekTabControls Controls() const;
    TImage* Board() const { return Image1; }
    QPushButton* NewGameButton() const { return Button1; }
    QPushButton* UndoButton() const { return Undo; }
    QPushButton* RedoButton() const { return Redo; }
    QPushButton* HintButton() const { return Hint; }
    // The moves of the game beside the board.
    TMoveList* MoveList() const { return moveList_; }
    // The status line.
    void ShowNote(const QString& text);
    // The players' labels take their names and colours.
    void ShowColours(const TPlayerLook& look);
    // The board's keys (a press of Space or Enter comes as BoardPressed), built once the engine is there.
    void AttachKeys(TGkuvek& engine, const int& cellSize);
    TBoardKeys* Keys() const { return keys_; }
    // The hint search of both board tabs.
    TBoardHint& HintSearch() const { return *hint_; }

signals:
    // A press on the board at x, y of its cells.
    void BoardPressed(int x, int y);
    // "New game", "Stop game" and the "Reset" of the matches won.
    void NewGameRequested();
    void StopRequested();
    void ResetWonRequested();

private:
    TImage* Image1 = nullptr;
    TBevel* Bevel1 = nullptr;
    TGauge* Gauge1 = nullptr;
    TShape* Shape1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button7 = nullptr;
    QLineEdit* edit3 = nullptr;
    QGroupBox* scrbox = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLineEdit *edit1 = nullptr, *edit2 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
    QGroupBox* GroupBox10 = nullptr;
    QLabel *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr;
    QLineEdit *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr;
    QPushButton* Button3 = nullptr;
    // Take moves back, play them again, suggest a move.
    QPushButton *Undo = nullptr, *Redo = nullptr, *Hint = nullptr;
    TBoardKeys* keys_ = nullptr;
    TBoardHint* hint_ = nullptr;
    TMoveList* moveList_ = nullptr;
};

#pragma once
#include "tabs3d_controls.h"

#include <QObject>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TGLPanel;
class TMoveList;
class TRadioGroup;

// The "3D Kuvek" and "3D Lines" tabs: the OpenGL panel, which moves between the two, and the
// controls beside it. A 3D presentation drives them through the T3DTabControls the tabs fill.
class T3DTabs : public QObject {
    Q_OBJECT
public:
    // Adds the two pages to `pages`, in this order.
    explicit T3DTabs(QTabWidget* pages, QObject* parent = nullptr);

    QWidget* KuvekPage() const { return kuvekPage_; }
    QWidget* LinesPage() const { return linesPage_; }
    // The tabs' own part of what a presentation is given; the window adds its own.
    void FillControls(T3DTabControls& controls);

    // "3D Lines" is the page shown.
    bool LinesShown() const;
    // A 3D page is shown with the panel on it.
    bool PanelShown() const;
    // Puts the panel on "3D Kuvek" (false) or "3D Lines" (true), if it is elsewhere.
    void MovePanel(bool toLines);
    // Calls `changed` from the event loop whenever another page is shown: after the window's own handling of the
    // change, which moves the panel onto the page. Ends with `context`.
    void WhenPageChanged(QObject* context, std::function<void()> changed);

    // "New game" of each tab; the board's "Undo", "Redo" and "Hint" on "3D Kuvek"; "Undo" and "Hint" on "3D Lines".
    QPushButton* NewKuvekButton() const { return Button11; }
    QPushButton* NewLinesButton() const { return Button18; }
    QPushButton* UndoButton() const { return Undo3DButton; }
    QPushButton* RedoButton() const { return Redo3DButton; }
    QPushButton* HintButton() const { return Hint3DButton; }
    // The moves of the game on one line under the 3D board.
    TMoveList* MoveList() const { return moveList_; }
    QPushButton* LinesUndo() const { return LinesUndoButton; }
    QPushButton* LinesHint() const { return LinesHintButton; }

    // "+" and "-" act only while the view scrolls.
    void EnableScrolling(bool on);
    // The game type of "3D Lines": Lines or Blocks.
    void ShowGameType(bool blocks);
    // The figure of the heap in use.
    void ShowHeap(const QString& text);

signals:
    // "New game" and "Stop the game" of "3D Kuvek".
    void NewGameRequested();
    void StopRequested();

private:
    QTabWidget* pages_;
    QWidget* kuvekPage_ = nullptr;
    QWidget* linesPage_ = nullptr;

    TGLPanel* GLPanel1 = nullptr;
    QPushButton *Button11 = nullptr, *Button10 = nullptr, *Button13 = nullptr, *Button15 = nullptr,
                *Button16 = nullptr;
    QLabel* FramesLabel = nullptr;
    QLineEdit* Edit10 = nullptr;
    QGroupBox* GroupBox11 = nullptr;
    QLabel *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr;
    QLineEdit *Edit11 = nullptr, *Edit12 = nullptr, *Edit13 = nullptr, *Edit14 = nullptr;
    QLineEdit* Edit15 = nullptr;
    QPushButton *Undo3DButton = nullptr, *Redo3DButton = nullptr, *Hint3DButton = nullptr;
    TMoveList* moveList_ = nullptr;

    QPushButton* Button18 = nullptr;
    QPushButton* LinesUndoButton = nullptr;
    QPushButton* LinesHintButton = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    TRadioGroup* RadioGroup5 = nullptr;
};

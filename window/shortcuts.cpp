/*
 * Ties the window's keys to the actions its buttons offer, and holds the help text that F1 opens.
 * For a new game, undo, redo and hint, a key press asks a small getter which button the current
 * page of PageControl1 has for it, and clicks that button. The question is put at the moment of
 * the press, so one key serves the flat board, the 3D board and 3D Lines, and a null answer means
 * that the key does nothing on that page. Saving, opening, quitting and help are called directly,
 * whichever page is shown.
 */
#include "board_keys.h"
#include "canvas_image.h"
#include "help_box.h"
#include "move_list.h"
#include "net_play.h"
#include "tform1.h"

#include <game_analysis.h>

#include <QAction>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

// Meant to run once: a second run would add a second QShortcut for each key, and Qt treats two on
// the same key in one window as ambiguous and emits activated for neither. The window is their
// parent and deletes them. By default a QShortcut works in the whole window, whichever child has
// the focus. The move list must exist by now, since its rows are used below, while Net is looked
// at when a key is pressed.
void TForm1::BuildShortcuts()
{
    auto* newGame = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    connect(newGame, &QShortcut::activated, this, [this] {
        // Clicking the button, and not starting a game from here, keeps one path for mouse and
        // key, including the button's being disabled.
        if (QPushButton* button = NewGameButton())
            button->click();
    });
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    // close() goes through the window's close event, as its title bar button does, so whatever is
    // done on closing happens for the key too.
    connect(quit, &QShortcut::activated, this, [this] { close(); });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { ShowRules(); });
    // A greyed button does nothing when clicked: the keys do what the buttons of the tab shown would.
    const auto clickShown = [this](QPushButton* (TForm1::*button)() const) {
        // Both captures are copies: `button` is a parameter of the outer lambda and is gone when
        // the key is pressed. What is kept is the getter and not its result, because the right
        // button depends on the page shown at that time. The parentheses around this->*button are
        // needed, as a call binds tighter than ->*.
        return [this, button] {
            if (QPushButton* shown = (this->*button)())
                shown->click();
        };
    };
    auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    connect(undo, &QShortcut::activated, this, clickShown(&TForm1::UndoButtonShown));
    // Two common keys for redo, each with a QShortcut of its own and the same action. On 3D Lines
    // both do nothing, since RedoButtonShown has no button for that page.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        auto* redo = new QShortcut(keys, this);
        connect(redo, &QShortcut::activated, this, clickShown(&TForm1::RedoButtonShown));
    }
    // A bare letter without a modifier. A focused line edit claims printable keys before shortcuts
    // see them, so an h typed into one stays text.
    auto* hint = new QShortcut(QKeySequence(Qt::Key_H), this);
    connect(hint, &QShortcut::activated, this, clickShown(&TForm1::HintButtonShown));
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    // No button stands between key and call here, so no greyed button can hold it back: a
    // condition for saving has to be checked in SaveGameRecord itself.
    connect(save, &QShortcut::activated, this, [this] { SaveGameRecord(); });
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    connect(open, &QShortcut::activated, this, [this] { OpenGameRecord(); });
    // The same on the move list's own menu (a right click), for whoever does not know the keys.
    QListWidget* moves = kuvek_->MoveList()->Rows();
    // With this policy Qt builds the right-click menu from the widget's own actions, so adding
    // them below is enough and no menu code is needed.
    moves->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The text after the tab character is shown in the menu's shortcut column. It is a label and
    // binds nothing: giving the action a real Ctrl+S as well would compete with the QShortcut
    // above. It is joined on outside tr(), so translators get the caption alone, and a change of
    // the key must be made in both places.
    auto* saveItem = new QAction(tr("Save game…") + QStringLiteral("\tCtrl+S"), moves);
    saveItem->setObjectName(QStringLiteral("SaveGameAction"));
    connect(saveItem, &QAction::triggered, this, [this] { SaveGameRecord(); });
    auto* openItem = new QAction(tr("Open game…") + QStringLiteral("\tCtrl+O"), moves);
    openItem->setObjectName(QStringLiteral("OpenGameAction"));
    connect(openItem, &QAction::triggered, this, [this] { OpenGameRecord(); });
    moves->addActions({saveItem, openItem});
    // "Host game" and "Join game" live on "Kuvek": the keys show it first.
    for (const auto& [keys, button] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_G), &TNetButtons::HostGame},
                                       std::pair{QKeySequence(Qt::CTRL | Qt::Key_J), &TNetButtons::JoinGame}}) {
        // One shortcut for each pair of a key and a member of TNetButtons. The member pointer is
        // copied into the handler, because the list being looped over is gone after the loop.
        auto* net = new QShortcut(keys, this);
        connect(net, &QShortcut::activated, this, [this, button] {
            // Net may be null, and is tested at each press, so these keys can be set up before it
            // exists. The member pointer picks the button out of what Buttons() returns at that
            // moment.
            QPushButton* shown = Net ? Net->Buttons().*button : nullptr;
            // A click on a greyed button would do nothing anyway, but the page would already have
            // been changed. Leaving here keeps the player on the page shown.
            if (!shown || !shown->isEnabled())
                return;
            PageControl1->setCurrentWidget(TabSheet1);
            shown->click();
        });
    }
}

void TForm1::BuildBoardKeys()
{
    // Engine is dereferenced here, so it must be set before this is called, and so must kuvek_.
    kuvek_->AttachKeys(*Engine, CellSize);
}

// The button that starts a new game on the page shown, or null on a page without one. The flat
// board's buttons come from kuvek_, those of the two 3D pages from tabs3d_. The three getters
// below follow the same pattern, so a new page with a game needs a branch in each of them that is
// to work there.
QPushButton* TForm1::NewGameButton() const
{
    QWidget* page = PageControl1->currentWidget();
    return page == TabSheet1 ? kuvek_->NewGameButton()
            : page == TabSheet4 ? tabs3d_->NewKuvekButton() : page == TabSheet5 ? tabs3d_->NewLinesButton() : nullptr;
}

QPushButton* TForm1::UndoButtonShown() const
{
    // Asked afresh on each call and not remembered, since the player may change the page between
    // two key presses.
    QWidget* page = PageControl1->currentWidget();
    return page == TabSheet1 ? kuvek_->UndoButton()
            : page == TabSheet4 ? tabs3d_->UndoButton() : page == TabSheet5 ? tabs3d_->LinesUndo() : nullptr;
}

// One branch fewer than its neighbours: TabSheet5, the 3D Lines page, gives null, in line with the
// help text, which offers redo for the two board tabs and just undo for 3D Lines.
QPushButton* TForm1::RedoButtonShown() const
{
    QWidget* page = PageControl1->currentWidget();
    return page == TabSheet1 ? kuvek_->RedoButton() : page == TabSheet4 ? tabs3d_->RedoButton() : nullptr;
}

// May return a button that is greyed at the moment; the callers rely on click() ignoring it and do
// not test for that.
QPushButton* TForm1::HintButtonShown() const
{
    QWidget* page = PageControl1->currentWidget();
    return page == TabSheet1 ? kuvek_->HintButton()
            : page == TabSheet4 ? tabs3d_->HintButton() : page == TabSheet5 ? tabs3d_->LinesHint() : nullptr;
}

// Opens the help as a modal box. The text is put together anew on each call, so it appears in the
// language in force at that time.
void TForm1::ShowRules()
{
    // The text is several tr() calls joined with +, each translated as a unit. The English source
    // is the lookup key, so changing one letter drops the translation of that whole piece until
    // the translations follow. The two arg() calls bind to the "Analysis" piece alone: %1 becomes
    // DubiousLoss and %2 BlunderLoss, so that paragraph follows the constants. Field sizes,
    // scoring formulas, the number of best scores and key names are plain prose and must be
    // changed here by hand. TNetPlay::HelpText() is called on the class, so it works while Net is
    // null.
    QMessageBox box(QMessageBox::Information, tr("Kuvek rules"),
                    tr("<p><b>Kuvek.</b> Up to four players take turns on a field of 2–11 by 2–9 cells. "
                       "Move one of your chips to a free neighbouring cell to add a chip there, or to a free "
                       "cell two steps away to jump there; every opposing chip next to the target turns into "
                       "your colour. Who cannot move passes. The game ends when the field is full (most chips "
                       "wins, a tie is a draw) or when only one player has chips left. It also ends as if the "
                       "field were full when the same position with the same player to move comes round the third "
                       "time.</p>"
                       "<p>On the board: click a chip of yours, then a target (silver: clone, grey: jump). With "
                       "the keyboard: the arrow keys move the frame, Space or Enter clicks the framed cell, Escape "
                       "drops the chip.</p>"
                       "<p><b>Lines.</b> Balls of seven colours lie on a 9 × 9 board. Move a ball to any empty "
                       "cell it can reach through empty cells, step by step across sides. Five or more balls of one "
                       "colour in a row, a column or a diagonal vanish and score. A move that removes nothing brings "
                       "three new balls, shown in advance. The game ends when the board cannot take them.</p>"
                       "<p><b>Blocks.</b> Played like Lines, but a group of seven or more balls of one colour "
                       "touching side by side vanishes instead of a line.</p>"
                       "<p>Ctrl+N: new game of the tab shown. Ctrl+Q: quit. F1: this help.</p>") +
                        tr("<p><b>The 3D tabs.</b> The arrow stands over the cell under the mouse, that cell pulses, and "
                           "a click acts on it; a click beside the board does nothing (\"Grid pointer\" on \"Settings\" "
                           "takes the cell of an equal rectangle of the panel instead). Drag with the right button to "
                           "turn the scene; Home or a double click of the right button turns it back. With "
                           "\"Scrolling\" on, the scene follows the mouse and \"+\" and \"-\" bring it nearer or take "
                           "it away. The keys, once the tab is shown: the arrows move the pulsing cell as you see the "
                           "board (up goes away from you), Space or Enter clicks it, Escape puts down the chip or ball "
                           "taken.</p>") +
                        tr("<p><b>The marks.</b> Flat board: a chip taken is raised, silver cells are clone targets, "
                           "grey cells jump targets. 3D board: the chip taken rises with its cell, the free cells next "
                           "to it rise high (clone) and those two steps away a little (jump). 3D Lines: the pulse is "
                           "green where a click does something, yellow on another ball while one is taken, red where a "
                           "click does nothing, blue once the game is over. \"Symbols\" on \"Settings\" puts each "
                           "player's number on its chips and each ball colour's digit on its balls.</p>") +
                        tr("<p><b>Scores.</b> Lines: a move that removes n balls scores n × (n − 4), so 5 balls give "
                           "5, 6 give 12, 7 give 21. Blocks: a group of n balls scores n × (n − 6), so 7 give 7, 8 give "
                           "16. The 15 best scores of each game stand in its table; at the end the scene shows the final "
                           "score and whether it entered.</p>") +
                        tr("<p><b>Undo, redo and hints.</b> On both board tabs Ctrl+Z or \"Undo\" takes moves back to "
                           "the last position in which a human was to move (against computers: their replies and "
                           "your own move); Ctrl+Y, Ctrl+Shift+Z or \"Redo\" plays them again until a new move is "
                           "made. An undo after the end reopens the game and takes its win back from \"Matches "
                           "won:\". H or \"Hint\" shows the move the strongest computer level would play: its two "
                           "cells framed in your colour on the flat board, pulsing on the 3D board, until your next "
                           "click. The flat board frames the two cells of the last move in the mover's colour "
                           "(\"Show last move\" on \"Settings\").</p>"
                           "<p>On \"3D Lines\" Ctrl+Z or \"Undo\" takes the last move back (the same move then "
                           "brings the same new balls; not once the game has ended), and H or \"Hint\" makes the "
                           "cells of a suggested move pulse: one that removes balls now if there is one.</p>"
                           "<p><b>Kept games.</b> A game in progress on the board and on \"3D Lines\" is kept when "
                           "the window closes and is there again at the next start; \"New game\" starts "
                           "afresh.</p>") +
                        tr("<p><b>The move list.</b> Beside the flat board the moves of the game stand numbered in "
                           "the mover's colour: \u25C6 a clone (c3), \u21B7 a jump (a1-c3), +3 the chips it took; the "
                           "current move is bold, moves an undo took back are grey. Click a move, or press Left, Right, "
                           "Home or End on the list, to see the position after it; the game waits meanwhile, and a "
                           "click on the board plays nothing. End or Escape returns to the game. \"Continue from "
                           "here\" takes the later moves back as \"Undo\" does, where \"Undo\" could go.</p>"
                           "<p><b>Records.</b> Ctrl+S saves the game as a text record, Ctrl+O opens one: its moves "
                           "stand in the list and the flat board shows it move by move; Escape returns to the game in "
                           "play, which waited. \"Continue from here\" plays the record on from that move as a new "
                           "game on its field with its players; the next \"New game\" takes the settings' field and "
                           "players again. A record that cannot be read is refused with its line and the reason, and "
                           "the game in play stays as it was.</p>") +
                        tr("<p><b>Tabs.</b> A game on \"Kuvek\" or \"3D Kuvek\" pauses while another tab is shown (a "
                           "computer's search is broken off) and goes on where it was when you come back to either "
                           "board: the flat and the 3D board show the same game. With \"Tab change stops the game\" on "
                           "\"Settings\" leaving a board tab stops the game instead. A stopped game (\"Stop game\", or a "
                           "tab change that stops) has ended: the status line says so, and it does not come back at the "
                           "next start. \"APPLY\" with another field or other players ends a paused game too. With "
                           "\"Symbols\" on, the flat board marks a clone target with a dot and a jump target with a "
                           "ring, in the mover's colour.</p>") +
                        tr("<p><b>Analysis.</b> \"Analyse\" lets the expert look at every position of the game on a "
                           "thread of its own while the game goes on; \"Cancel\" keeps what it found. The chart shows "
                           "each player's standing after every move in his colour, from nothing at the bottom to "
                           "everything at the top: the expert's value as a share of the chips where it has one, the "
                           "chip share elsewhere. A click on a point shows that position. A move that lost %1 or more "
                           "against the expert's best is marked ?, %2 or more ??, with the expert's move beside it; in "
                           "the position before it the flat board frames that move in black and white dashes.</p>")
                            .arg(DubiousLoss)
                            .arg(BlunderLoss) +
                        tr("<p>\"Analyse\" sits on the move list's bottom line beside \"Continue from here\" and looks "
                           "at the game on view: the opened record, or the game in play. The chart opens in a window "
                           "\"Analysis\" beside this one (where the screen has no room, in its lower right corner); "
                           "closing it keeps the marks in the list.</p>") +
                        tr("<p><b>Coordinates.</b> Columns are named a to k from the left, rows 1 to 9; row 1 is the "
                           "flat board's top row and the 3D board's bottom row, so that a cell has the same name on "
                           "both. \"Coordinates\" on \"Settings\" writes the names along the two edges that meet at "
                           "a1. A clone is written by its target (c3), a jump by its source and target (a1-c3), a pass "
                           "as --; the status line names the last move so, beside what it says (Blue: a1-c3).</p>") +
                        TNetPlay::HelpText(),
                    QMessageBox::Ok, this);
    // Says outright that the text is HTML, where the default lets Qt guess from the beginning of
    // the text. It comes before the fitting, because tags shown as plain text would need a
    // different size.
    box.setTextFormat(Qt::RichText);
    // Has to happen before exec(), which does not return until the box is closed.
    FitBoxToScreen(box);
    // The box can live on the stack because exec() waits for the player to dismiss it. It runs an
    // event loop of its own meanwhile, so timers and network events of the window are still
    // handled while the help is open.
    box.exec();
}

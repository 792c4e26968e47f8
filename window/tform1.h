#pragma once
#include "app_host.h"
#include "board2d.h"
#include "field_editor_tab.h"
#include "kept_game.h"
#include "kept_game_format.h"
#include "kuvek_tab.h"
#include "move_list.h"
#include "player_look.h"
#include "presenter3d.h"
#include "settings_store.h"
#include "settings_tab.h"
#include "sound_player.h"
#include "tabs3d.h"

#include <tgkuvek.h>
#include <lines_game_slot.h>
#include <tglines.h>
#include <game_record.h>

#include <QMargins>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class TBevel;
class TGLPanel;
class TGauge;
class TImage;
class TPanel;
class TRadioGroup;
class TShape;
class TNetPlay;
class TAnalysisPanel;
class TAnalysisWindow;

struct TFormOptions {
    // The screen the window is fitted to; empty: the real one.
    QSize Screen;
    // Where data files are looked for; empty: the game's own search path.
    QStringList DataDirs;
    // The frame around the shown window; empty: the one the window manager draws.
    std::optional<QMargins> Frame = std::nullopt;
    // Games in progress are kept over a restart (never for a demonstration run).
    bool KeepGames = false;
    // Where they are kept; empty: the platform's data folder.
    QString KeptFolder = {};
};

// The game's one window: owns the engine and the settings store, holds the five tabs and the
// 10 ms timer, and binds the engine's events to the flat board or the 3D view.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(TFormOptions options = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // Start-up, shutdown, timer and tab switching.
    void inits();
    void FormDestroy();
    void PageControl1Change();
    void Timer1Timer();
    void gsinit();
    void Button7Click();
    void validresize();
    void Bind2D();
    void Bind3D();
    void Break2D(TGkuvek* sender);
    void Button9Click();

    // "Kuvek" tab.
    void gsmain(Qt::MouseButton button, int x, int y);
    void Button3Click();

    // The tabs: the tab widget and its pages 1..5 ("Kuvek", "Settings", "Kuvek field editor", "3D Kuvek",
    // "3D Lines").
    QTabWidget* Pages() const { return PageControl1; }
    QWidget* Page(int n) const;
    TFieldEditorTab& FieldEditor() const { return *editor_; }
    TSettingsTab& SettingsTab() const { return *settings_; }
    T3DTabs& Tabs3D() const { return *tabs3d_; }
    TKuvekTab& KuvekTab() const { return *kuvek_; }

    // Keyboard: Ctrl+N a new game of the tab shown, Ctrl+Q closes the window, F1 the rules; Ctrl+Z undo,
    // Ctrl+Y and Ctrl+Shift+Z redo, H a hint on the tab shown.
    QPushButton* NewGameButton() const;
    QPushButton* UndoButtonShown() const;
    QPushButton* RedoButtonShown() const;
    QPushButton* HintButtonShown() const;
    void ShowRules();

    // For a demonstration run, not stored: autorun on, no delay, computers in the human slots
    // (and in the first two when fewer than two take part). "Store settings" writes the player's
    // own values for what the demonstration set and the player left as it was.
    void PlayAutorunDemo();
    // Makes a tab the active one without the tab-switch handling.
    void SetActivePage(QWidget* page);
    QSize ScreenSize() const;
    // The window with its frame; before the window manager has framed it, the client area alone.
    QSize OuterSize() const;

    // Globals of the window.
    // The flat boards' cell size: the largest that fits the field in the board's room.
    int CellSize = 33;
    bool SoundsOn = true;
    // The flat board frames the cells of the last move ("Show last move").
    bool ShowLastMove = true;
    // "Tab change stops the game": leaving a board tab ends the game instead of pausing it.
    bool TabChangeStops = false;
    int SphereQuality = 10;

    // The engine's events go to a 3D presenter (set by Bind3D, the 3D "New game" and the "3D
    // Lines" tab; cleared by Bind2D).
    bool View3D = false;
    // The 3D presentation; the form frees it first, while the panel and the Lines game exist.
    std::unique_ptr<T3DPresenter> Presenter3D;
    void Attach3D(std::unique_ptr<T3DPresenter> presenter) { Presenter3D = std::move(presenter); }
    // What a 3D presentation is given of the window.
    T3DTabControls Controls3D();
    // Where the window looks for its data files.
    const QStringList& DataDirs() const { return options_.DataDirs; }

    TAppHost Host;
    // The Lines game in play: the window keeps it, the "3D Lines" presentation plays it.
    TLinesGameSlot& LinesGame() { return linesGame_; }
    // The kept games; none when games are not kept.
    std::unique_ptr<TKeptGames> Kept;
    // Notes for the status line about kept games that could not be read at the start.
    QStringList KeptGameNotes;
    // Writes the Lines game in play to its file, or removes the file once the game has ended.
    void KeepLinesGame();
    // The same for the board game, after every move.
    void KeepBoardGame();
    // Tells the player once in the status line when a kept game could not be written.
    void TellKeptWrite(TReplaceResult result);
    // The board game in play as a kept file holds it.
    TKeptBoardGame BoardGameInPlay() const;
    // The board game left on another tab, taken up again on "Kuvek" or "3D Kuvek"; none once it has ended.
    const std::optional<TKeptBoardGame>& PausedGame() const { return paused_; }

    // "Undo", "Redo" and "Hint" of the two board tabs. During a computer's search or a move's animation undo and
    // redo stop the game first and are done once the chain has unwound.
    void BoardUndo();
    void BoardRedo();
    void BoardHint();
    // The buttons greyed when there is nothing to undo or redo, or no human to move.
    void ShowBoardButtons();
    // The cells of the suggested move, once the search on its thread has found it.
    void ShowFoundHint();
    bool HintSearching() const;

    // The move list follows the history (game_view.cpp); a position looked at pauses the game until the view
    // ends. "Continue from here" takes the later moves back as undo does, or goes on with an opened record.
    void ShowMoveList();
    void ViewMove(std::size_t moves);
    void EndView();
    void ContinueFromView();
    bool Viewing() const;
    bool CanContinueView() const;
    // "Save game…" and "Open game…" (record_files.cpp). The file name comes from the dialog unless
    // RecordFileName gives it (true: to save).
    void SaveGameRecord();
    void OpenGameRecord();
    std::function<QString(bool save)> RecordFileName;
    // The record opened and on view.
    const std::optional<TGameRecord>& OpenedRecord() const { return record_; }
    // The analysis of the game on view (analysis_wiring.cpp), in its own window beside this one.
    TAnalysisPanel* AnalysisPanel() const;
    void AnalyseGameOnView();
    std::unique_ptr<TGkuvek> Engine;
    std::unique_ptr<TSettingsStore> Settings;
    TSoundPlayer MediaPlayer1;
    TPlayerLook Look = TPlayerLook::Defaults();
    std::unique_ptr<TBoard2D> Board2D;

    // The custom field the player drew, kept apart from the engine's field in play (a game on the
    // default field overwrites that) and handed to the engine at every start.
    TBoard CustomOwners;
    TBoard CustomExists;

    // The 10 ms timer.
    QTimer* Timer() const { return Timer1; }
    // Network play: "Host game" and "Join game" on "Kuvek".
    std::unique_ptr<TNetPlay> Net;
    // The seats the settings make "Network"; the engine plays them as humans' when the window does not host.
    std::array<bool, MaxPlayers + 1> NetworkSeats{};

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The hint search has its move.
    void HintFound();
    void WireSettingsTab();
    void ShowSettings();
    void ApplySettings();
    void TurnSounds(bool on);
    void TurnSoundsOn(bool on);
    T3DOptions Options3D() const;
    void ShowOptions3D();
    void WireTabs();
    void LoadEditor();
    void BuildShortcuts();
    void BuildBoardKeys();
    TStoredSettings CurrentSettings() const;
    void ColourPlayerControls();
    void OpenSounds();
    void Enter3DLines();
    QMargins FrameMargins() const;
    void FitToFrame();
    // The player's own window size (window_scaling.cpp): every tab scaled from the start-up layout, the
    // flat boards fitted to their room; the size left is stored at the close and taken again at the start.
    void ScaleToWindow();
    void FitBoards();
    void RestoreWindowSize();
    void RememberWindowSize();

    // The engine's news that its operations have returned: the buttons re-greyed, a stale hint ended, and what
    // waited for it (a new game, an undo or redo, a game to resume) queued to run from the event loop.
    void EngineUnwound();
    void QueuePendingWork();
    void TakePendingWork();
    void StartRequestedGame();
    void RestoreLinesGame();
    void RestoreBoardGame();
    void ConnectBoardButtons(QPushButton* undo, QPushButton* redo, QPushButton* hint);
    enum class THistoryStep { None, Undo, Redo };
    void RequestHistoryStep(THistoryStep step);
    void DoHistoryStep(bool undo);
    void ShowRestoredPosition();
    void DropHint();
    // Ends a hint search for a position the game has left.
    void DropStaleHint();
    void PauseBoardGame();
    // The position for scripts that check the window (KUVEK_BOARD_DUMP).
    void DumpBoard();
    void EnterBoardTab();
    bool PausedGameFits() const;
    // The field and the players the settings now give are the game's.
    bool GameFitsSettings(const TKeptBoardGame& game) const;

    TFormOptions options_;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet5 = nullptr;
    TFieldEditorTab* editor_ = nullptr;
    TSettingsTab* settings_ = nullptr;
    T3DTabs* tabs3d_ = nullptr;
    TKuvekTab* kuvek_ = nullptr;
    bool frameFitted_ = false;
    // The start-up fit is under way: its own resizes are not the player's.
    bool fitting_ = false;
    // The size and state taken from the store at the start, put back after the fit to the frame.
    std::optional<QSize> restoredSize_;
    bool restoredMaximized_ = false;
    struct TDemoOverride {
        TStoredSettings Own, Demo;
    };
    std::optional<TDemoOverride> demo_;
    // A board game read back at the start or paused on another tab, resumed once no engine operation runs.
    std::optional<TKeptBoardGame> resume_;
    std::optional<TKeptBoardGame> paused_;
    // The game that had ended when its tab was left, shown again on coming back.
    std::optional<TKeptBoardGame> ended_;
    // The last game was stopped, not played to its end: coming back shows an empty board.
    bool stopped_ = false;
    QString dumpFile_;
    THistoryStep historyStep_ = THistoryStep::None;
    bool pendingQueued_ = false;
    QTimer* Timer1 = nullptr;
    TLinesGameSlot linesGame_;
    bool hintShown_ = false;
    void DrawViewed();
    QString AskRecordFile(bool save);
    // A continued record's field and players are the game's; the player's own come back at the next new game.
    void RestoreOwnSetup();
    std::optional<TGameRecord> record_;
    void WireAnalysis();
    void ClearAnalysis();
    void ShowAnalysisMarks();
    // The expert's better move in the position on view, when the analysis looked at the moves up to it.
    std::optional<TFramedMove> BetterMoveOnView() const;
    TAnalysisWindow* analysis_ = nullptr;
    // The moves of the game analysed, and whether it was an opened record.
    std::vector<THistoryEntry> analysed_;
    bool analysedRecord_ = false;
    std::optional<std::size_t> viewed_;
    bool viewHold_ = false;
    bool searchCut_ = false;
    struct TOwnSetup {
        int Width = 0, Height = 0;
        TBoard CellExists;
        std::array<TPlayerRec, MaxPlayers + 1> Players{};
    };
    std::optional<TOwnSetup> ownSetup_;
};

#include "tform1.h"

#include "assertion_failed.h"
#include "board_dump.h"
#include "board_hint.h"
#include "canvas_image.h"
#include "cell_painter.h"
#include "data_files.h"
#include "engine_texts.h"
#include "form_layout.h"
#include "heap_figure.h"
#include "net_play.h"
#include "net_settings.h"
#include "painted_controls.h"
#include "radio_group.h"

#include <random.h>
#include <search_pool.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

constexpr Qt::WindowFlags SizeableBorder = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                           Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint;

} // namespace

TForm1::TForm1(TFormOptions options, QWidget* parent)
    : QWidget(parent, SizeableBorder), Host(this), options_(std::move(options))
{
    if (options_.DataDirs.isEmpty())
        options_.DataDirs = DataDirectories();
    dumpFile_ = BoardDumpFile();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("KUVEK"));
    QPalette face = palette();
    face.setColor(QPalette::Window, RgbColor(ButtonFace));
    face.setColor(QPalette::Button, RgbColor(ButtonFace));
    setPalette(face);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(631, 416);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(rect());
    kuvek_ = new TKuvekTab;
    TabSheet1 = kuvek_;
    kuvek_->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(kuvek_, QStringLiteral("Kuvek"));
    settings_ = new TSettingsTab(Look);
    TabSheet2 = settings_;
    settings_->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(settings_, tr("Settings"));
    editor_ = new TFieldEditorTab(Look);
    TabSheet3 = editor_;
    editor_->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(editor_, tr("Kuvek field editor"));
    tabs3d_ = new T3DTabs(PageControl1, this);
    TabSheet4 = tabs3d_->KuvekPage();
    TabSheet5 = tabs3d_->LinesPage();
    BuildShortcuts();
    WireTabs();
    Net = std::make_unique<TNetPlay>(*this);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    inits();
    Timer1->start();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::inits()
{
    linesGame_.Replace(std::make_unique<tgLines>());
    linesGame_.OnChanged = [this] { KeepLinesGame(); };
    if (options_.KeepGames)
        Kept = std::make_unique<TKeptGames>(options_.KeptFolder);
    Engine = std::make_unique<TGkuvek>();
    Engine->SearchThreads = SearchThreadCount(0); // the computer thinks on every core
    Settings = std::make_unique<TSettingsStore>();
    Board2D = std::make_unique<TBoard2D>(
        *Engine, Look, CellSize, ShowLastMove,
        kuvek_->Controls());

    TStoredSettings defaults;
    defaults.Quality = SphereQuality;
    for (int n = 1; n <= MaxPlayers; ++n) {
        defaults.Players[n].Name = Look.Names[n];
        defaults.Players[n].Color = RgbToPlatform(Look.Colors[n]);
    }
    const TStoredSettings stored = Settings->Load(defaults);
    // The stored quality takes effect at once; else entering the tab would show, and the next
    // "Store settings" would write, the built-in quality in its place.
    SphereQuality = stored.Quality;
    {
        // The boxes the store gives; the game's own settings are shown on entering the tab.
        TStoredSettings shown = settings_->Current();
        shown.Quality = stored.Quality;
        shown.Blending = stored.Blending;
        shown.Stars = stored.Stars;
        shown.Comets = stored.Comets;
        shown.Textures = stored.Textures;
        shown.Scroll = stored.Scroll;
        shown.Mipmap = stored.Mipmap;
        shown.GridPointer = stored.GridPointer;
        shown.Symbols = stored.Symbols;
        shown.Coordinates = stored.Coordinates;
        shown.Autostart = stored.Autostart;
        shown.ShowLastMove = stored.ShowLastMove;
        shown.TabChangeStops = stored.TabChangeStops;
        // The sound file is opened below, once.
        shown.Sounds = stored.Sounds;
        settings_->Show(shown);
    }

    for (int n = 1; n <= MaxPlayers; ++n) {
        if (stored.Ini) {
            Look.Names[n] = stored.Players[n].Name;
            Look.Colors[n] = PlatformToRgb(stored.Players[n].Color);
        }
        // The engine names the winner with these.
        Engine->PlayerNames[n] = Look.Names[n].toStdString();
        Engine->PlayerColors[n] = Look.Colors[n];
    }

    ShowLastMove = stored.ShowLastMove;
    Look.Coordinates = stored.Coordinates;
    TabChangeStops = stored.TabChangeStops;
    SoundsOn = stored.Sounds;

    Engine->SetHost(&Host);
    Host.OnStep = [this] {
        if (Engine)
            Engine->RunStep();
    };
    Host.OnUnwound = [this] { EngineUnwound(); };
    Host.OnGameRequested = [this] { QueuePendingWork(); };
    Bind2D();
    Engine->OnBreak = [this](TGkuvek* sender) { Break2D(sender); };
    Engine->OnHistoryChanged = [this](TGkuvek*) {
        KeepBoardGame();
        ShowBoardButtons();
        ShowMoveList();
        DumpBoard();
    };
    BuildBoardKeys();

    Engine->FieldWidth = stored.HorzSize;
    Engine->FieldHeight = stored.VertSize;
    Engine->Delay = stored.Delay;
    Engine->DefaultField = stored.DefaultField;
    CustomOwners = stored.StartOwners.value_or(Engine->StartOwners);
    CustomExists = stored.CellExists.value_or(Engine->CellExists);
    Engine->StartOwners = CustomOwners;
    Engine->CellExists = CustomExists;

    for (int n = 1; n <= MaxPlayers; ++n) {
        TPlayerRec& slot = Engine->Players[n];
        if (stored.Ini) {
            slot.Kind = EngineKind(stored.Players[n].Kind);
            NetworkSeats[n] = stored.Players[n].Kind == KindNetwork;
            slot.Level = stored.Players[n].Level;
            slot.Lightened = stored.Players[n].Lightened;
        } else {
            slot.Kind = n == 1 ? KindHuman : n == 2 ? KindComputer : KindNone;
            slot.Level = 3;
            slot.Lightened = false;
        }
    }

    ColourPlayerControls();

    move(0, 0);
    validresize();
    validresize();
    RestoreWindowSize();

    OpenSounds();
    SetActivePage(TabSheet1);
    kuvek_->Board()->setFocus();
    RestoreLinesGame();
    RestoreBoardGame();
    if (resume_)
        QueuePendingWork();
    if (!KeptGameNotes.isEmpty())
        kuvek_->ShowNote(KeptGameNotes.join(u' '));
}

void TForm1::FormDestroy()
{
    if (Timer1)
        Timer1->stop();
    Net.reset();
    // Quitting ends a search and waits for its thread before anything it reads goes.
    if (Engine)
        Engine->Stop();
    if (Presenter3D) {
        Presenter3D->Shutdown();
        // The engine's events go back to the flat board before the presentation goes.
        if (Engine && View3D)
            Bind2D();
        Presenter3D.reset();
    }
    Board2D.reset();
    Engine.reset();
    Settings.reset();
    linesGame_.Replace(nullptr);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    Engine->Stop();
    Raise(Engine->OnClear, Engine.get());
    RememberWindowSize();
    event->accept();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (PageControl1)
        PageControl1->setGeometry(rect());
    ScaleToWindow();
    FitToFrame();
}

void TForm1::ColourPlayerControls()
{
    kuvek_->ShowColours(Look);
    settings_->ShowColours();
    editor_->ShowColours();
}

// When the file is not found or cannot be decoded, sounds are switched off in SoundsOn and the
// program goes on without them.
void TForm1::OpenSounds()
{
    if (!SoundsOn)
        return;
    const QString path = FindDataFile(QStringLiteral("sounds3.wav"), options_.DataDirs);
    if (path.isEmpty() || !MediaPlayer1.Open(path))
        SoundsOn = false;
}

void TForm1::SetActivePage(QWidget* page)
{
    // Blocks currentChanged, so that choosing a page from code does not run PageControl1Change.
    const QSignalBlocker quiet(PageControl1);
    PageControl1->setCurrentWidget(page);
}

void TForm1::PageControl1Change()
{
    QWidget* page = PageControl1->currentWidget();
    // Any tab change ends the logo: the rebuilds that follow show the board or the Lines game.
    if (Presenter3D)
        Presenter3D->LeaveLogo();
    EndView();
    if (TabChangeStops)
        Button7Click();
    else
        PauseBoardGame();
    SetActivePage(page);
    if (page == TabSheet1)
        kuvek_->Board()->setFocus();
    if (page == TabSheet4)
        Bind3D();
    else
        Bind2D();
    if (page == TabSheet5)
        Enter3DLines();
    if (page == TabSheet2)
        ShowSettings();
    if (page == TabSheet3)
        LoadEditor();
    if (page == TabSheet1 || page == TabSheet4)
        EnterBoardTab();
    // The game stopped or paused: the board tabs' buttons say so.
    ShowBoardButtons();
    if (page == TabSheet1 && Net)
        Net->Redraw();
}

void TForm1::DumpBoard()
{
    // A network game is the one the board shows.
    if (!dumpFile_.isEmpty() && Net && Net->Active() && Net->Shown())
        return WriteDumpText(dumpFile_, Net->DumpText());
    if (!dumpFile_.isEmpty() && Engine)
        WriteBoardDump(dumpFile_, *Engine,
                       View3D && Presenter3D ? Presenter3D->ScreenCells() : std::vector<TScreenCell>{},
                       Net ? Net->DumpNote() : std::string());
}

void TForm1::PauseBoardGame()
{
    // Left before the kept game of the start was taken up: that one is the game to come back to.
    if (!paused_ && resume_)
        paused_ = std::exchange(resume_, std::nullopt);
    else if (!paused_ && Engine->State != StateIdle)
        paused_ = BoardGameInPlay();
    // A game played to its end is shown again, as long as the settings still describe its field.
    if (!paused_ && Engine->State == StateIdle && Engine->EndedWith >= 0 && !stopped_ && !ended_)
        ended_ = BoardGameInPlay();
    resume_.reset();
    historyStep_ = THistoryStep::None;
    DropHint();
    kuvek_->HintSearch().End();
    Engine->Stop();
    Raise(Engine->OnClear, Engine.get());
}

void TForm1::EnterBoardTab()
{
    if (paused_) {
        // Taken up once no engine operation is on the stack; a computer to move then thinks anew.
        resume_ = std::exchange(paused_, std::nullopt);
        QueuePendingWork();
        return;
    }
    if (Engine->State != StateIdle)
        return;
    // The status line of the flat board may have missed the stop or the end on the 3D board.
    if (!View3D && (stopped_ || Engine->EndedWith >= 0))
        Board2D->Status2D(Engine.get());
    // A game played to its end shows its last position again; a stopped one stays cleared.
    const std::optional<TKeptBoardGame> ended = std::exchange(ended_, std::nullopt);
    if (stopped_ || Engine->EndedWith < 0 || !ended || !GameFitsSettings(*ended))
        return;
    ShowRestoredPosition();
    if (View3D) {
        Raise(Engine->OnScore, Engine.get());
        return;
    }
    Board2D->Score2D(Engine.get());
    Board2D->Status2D(Engine.get());
    Board2D->Winner2D(Engine->EndedWith, 0, Engine.get());
}

bool TForm1::PausedGameFits() const { return !paused_ || GameFitsSettings(*paused_); }

bool TForm1::GameFitsSettings(const TKeptBoardGame& game) const
{
    if (game.Field.Width != Engine->FieldWidth || game.Field.Height != Engine->FieldHeight)
        return false;
    // A game on the default field is played on the field the engine makes; a custom one on the drawn field.
    if (!Engine->DefaultField && !(game.Field.CellExists == CustomExists))
        return false;
    for (int p = 1; p <= MaxPlayers; ++p) {
        const TPlayerRec &was = game.Players[p], &now = Engine->Players[p];
        if (was.Kind != now.Kind || (now.Kind == KindComputer && (was.Level != now.Level || was.Lightened != now.Lightened)))
            return false;
    }
    return true;
}

void TForm1::Timer1Timer()
{
    // What waits for the engine comes by itself (EngineUnwound); the timer keeps the frame, the progress of a
    // search apart, the dump for scripts, autorun and the heap figure.
    Engine->PollProgress();
    if (View3D && Presenter3D)
        Presenter3D->TimerTick();
    DumpBoard();
    QWidget* page = PageControl1->currentWidget();
    // The next game waits until the 3D board has shown the end of the last one (its words and explosion).
    if ((page == TabSheet1 || page == TabSheet4) && settings_->Autorun() && Engine->State == StateIdle && !Net->Active() &&
        Engine->TurnHolds() == 0 && !resume_)
        gsinit();
    if (Random(2) == 0)
        tabs3d_->ShowHeap(QString::number(HeapBytesAllocated()));
}

void TForm1::EngineUnwound()
{
    if (!Engine)
        return;
    // The history, the turn or the state may have changed: the buttons say so at once, and a hint search for a
    // position the game has left ends.
    DropStaleHint();
    ShowBoardButtons();
    if (Engine->NewGameRequested || historyStep_ != THistoryStep::None || resume_)
        QueuePendingWork();
}

void TForm1::QueuePendingWork()
{
    // Never from inside the engine's call that told us: from the event loop, once it has returned.
    if (std::exchange(pendingQueued_, true))
        return;
    QTimer::singleShot(0, this, [this] {
        pendingQueued_ = false;
        TakePendingWork();
    });
}

void TForm1::TakePendingWork()
{
    // An engine operation still on the stack (a box's or an animation's loop) tells again when it has returned.
    if (!Engine || Engine->TraceDepth > 0)
        return;
    if (Engine->NewGameRequested)
        StartRequestedGame();
    else if (historyStep_ != THistoryStep::None)
        DoHistoryStep(historyStep_ == THistoryStep::Undo);
    else if (resume_)
        RestoreBoardGame();
}

void TForm1::StartRequestedGame()
{
    Engine->NewGameRequested = false;
    EndView();
    ClearAnalysis();
    RestoreOwnSetup();
    historyStep_ = THistoryStep::None;
    resume_.reset();
    paused_.reset();
    ended_.reset();
    stopped_ = false;
    DropHint();
    Engine->StartOwners = CustomOwners;
    Engine->CellExists = CustomExists;
    const int errors = Host.ErrorsShown();
    Engine->StartGame();
    // A refused start leaves the engine idle, and autorun would ask again at the next tick,
    // box after box; one box ends the series instead.
    if (Host.ErrorsShown() != errors && Engine->State == StateIdle)
        settings_->SetAutorun(false);
}

void TForm1::gsinit()
{
    if (Net && Net->NewGame())
        return;
    Button7Click();
    Engine->RequestNewGame();
}

void TForm1::Button7Click()
{
    EndView();
    if (Presenter3D)
        Presenter3D->LeaveLogo();
    const bool inPlay = Engine->State != StateIdle || resume_ || paused_;
    Engine->Stop();
    Raise(Engine->OnClear, Engine.get());
    resume_.reset();
    paused_.reset();
    ended_.reset();
    if (!inPlay)
        return;
    // A stopped game has ended: nothing of it comes back at the next start.
    stopped_ = true;
    if (Kept)
        Kept->Remove(Kept->BoardFile());
    Engine->ShowStatus(GameStoppedStatus);
    ShowBoardButtons();
    DumpBoard();
}

// The handlers capture the board's plain pointer, so Board2D must exist now and for as long as the
// engine may raise events. The engine is stopped before the events change hands, so that a running
// game does not report half to one view and half to the other.
void TForm1::Bind2D()
{
    View3D = false;
    Engine->Stop();
    TBoard2D* board = Board2D.get();
    Engine->OnFieldInit = [board](TGkuvek* s) { board->Redraw2D(s); };
    Engine->OnBoardChanged = [board](TGkuvek* s) { board->Redraw2D(s); };
    Engine->OnScore = [board](TGkuvek* s) { board->Score2D(s); };
    Engine->OnStatus = [board](TGkuvek* s) { board->Status2D(s); };
    Engine->OnTurn = [board](TGkuvek* s) { board->Turn2D(s); };
    Engine->OnProgress = [board](TGkuvek* s) { board->Progress2D(s); };
    Engine->OnClear = [board](TGkuvek* s) { board->Clear2D(s); };
    Engine->OnDeselect = [board](TGkuvek* s) { board->Redraw2D(s); };
    // The move record comes with its ownership, which passes on to the board.
    Engine->OnMove = [board](std::unique_ptr<TMoveRecord> m) { board->Move2D(std::move(m)); };
    Engine->OnSelect = [board](int c, int r, TGkuvek* s) { board->Select2D(c, r, s); };
    Engine->OnWinner = [board](int w, int unused, TGkuvek* s) { board->Winner2D(w, unused, s); };
}

void TForm1::Bind3D()
{
    View3D = true;
    Engine->Stop();
    Engine->Delay = false;
    if (Presenter3D) {
        Presenter3D->Bind3D();
        return;
    }
    // Without a 3D presenter its events show nothing.
    Engine->OnFieldInit = nullptr;
    Engine->OnBoardChanged = nullptr;
    Engine->OnScore = nullptr;
    Engine->OnStatus = nullptr;
    Engine->OnTurn = nullptr;
    Engine->OnProgress = nullptr;
    Engine->OnClear = nullptr;
    Engine->OnDeselect = nullptr;
    Engine->OnMove = nullptr;
    Engine->OnSelect = nullptr;
    Engine->OnWinner = nullptr;
    tabs3d_->EnableScrolling(settings_->ViewBoxes().Scrolling->isChecked());
}

// Throws only when the status is exactly "BREAK"; the exception passes out through the code that
// raised the event.
void TForm1::Break2D(TGkuvek* sender)
{
    // The engine's own faults ("STARTING", "UDODISH CALL TO MAIN") pass silently.
    if (sender && sender->Status == "BREAK")
        throw TAssertionFailed("BREAK WAS INTERCEPTED", "kuveku09", 336);
}

void TForm1::Button9Click()
{
    // Set before the request, so that the presenter already gets timer ticks when the game starts.
    View3D = true;
    gsinit();
    if (Presenter3D)
        Presenter3D->LeaveLogo();
}

void TForm1::Enter3DLines()
{
    View3D = true;
    if (Presenter3D)
        Presenter3D->Enter3DLines();
}

void TForm1::PlayAutorunDemo()
{
    // A demonstration starts afresh.
    resume_.reset();
    TDemoOverride demo;
    demo.Own = CurrentSettings();
    settings_->SetAutorun(true);
    Engine->Delay = false;
    for (int n = 1; n <= MaxPlayers; ++n)
        if (Engine->Players[n].Kind == KindHuman)
            Engine->Players[n].Kind = KindComputer;
    for (int n = 1; n <= 2 && Engine->CountActivePlayers() < 2; ++n)
        Engine->Players[n].Kind = KindComputer;
    // A custom field without chips would be refused at every start.
    const bool anyChip = std::any_of(CustomOwners.bytes.begin(), CustomOwners.bytes.end(),
                                     [](std::uint8_t owner) { return owner != 0; });
    if (!anyChip)
        Engine->DefaultField = true;
    demo.Demo = CurrentSettings();
    demo_ = demo;
}

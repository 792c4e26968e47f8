#include "tform1.h"

#include "board_hint.h"
#include "data_files.h"
#include "form_layout.h"
#include "net_play.h"
#include "net_settings.h"
#include "radio_group.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <array>

// Where the tabs' signals meet the engine and the store: the one place the window wires its tabs.
QWidget* TForm1::Page(int n) const
{
    const std::array<QWidget*, 6> pages{nullptr, TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5};
    return n >= 1 && n <= 5 ? pages[static_cast<std::size_t>(n)] : nullptr;
}

void TForm1::WireTabs()
{
    WireSettingsTab();
    WireAnalysis();
    connect(kuvek_, &TKuvekTab::BoardPressed, this, [this](int x, int y) { gsmain(Qt::LeftButton, x, y); });
    connect(&kuvek_->HintSearch(), &TBoardHint::Found, this, [this] { HintFound(); });
    connect(kuvek_, &TKuvekTab::NewGameRequested, this, [this] { gsinit(); });
    connect(kuvek_, &TKuvekTab::StopRequested, this, [this] { Button7Click(); });
    connect(kuvek_, &TKuvekTab::ResetWonRequested, this, [this] { Button3Click(); });
    connect(kuvek_->MoveList(), &TMoveList::ViewRequested, this, [this](std::size_t moves) { ViewMove(moves); });
    connect(kuvek_->MoveList(), &TMoveList::ViewEnded, this, [this] { EndView(); });
    connect(kuvek_->MoveList(), &TMoveList::ContinueRequested, this, [this] { ContinueFromView(); });
    connect(tabs3d_->MoveList(), &TMoveList::ViewRequested, this, [this](std::size_t moves) { ViewMove(moves); });
    connect(tabs3d_->MoveList(), &TMoveList::ViewEnded, this, [this] { EndView(); });
    ConnectBoardButtons(kuvek_->UndoButton(), kuvek_->RedoButton(), kuvek_->HintButton());
    ConnectBoardButtons(tabs3d_->UndoButton(), tabs3d_->RedoButton(), tabs3d_->HintButton());
    connect(tabs3d_, &T3DTabs::StopRequested, this, [this] { Button7Click(); });
    connect(tabs3d_, &T3DTabs::NewGameRequested, this, [this] { Button9Click(); });
    connect(editor_, &TFieldEditorTab::FieldChanged, this, [this](const TBoard& owners, const TBoard& exists) {
        // The field a search reads changes only while none runs.
        Engine->Stop();
        Engine->DefaultField = false;
        CustomOwners = owners;
        CustomExists = exists;
        Engine->StartOwners = CustomOwners;
        Engine->CellExists = CustomExists;
    });
}

void TForm1::LoadEditor()
{
    editor_->Load(CustomOwners, CustomExists, Engine->FieldWidth, Engine->FieldHeight);
    CellSize = editor_->CellSize();
}

void TForm1::WireSettingsTab()
{
    connect(settings_, &TSettingsTab::BackRequested, this, [this] { ShowSettings(); });
    connect(settings_, &TSettingsTab::Applied, this, [this] { ApplySettings(); });
    connect(settings_, &TSettingsTab::AppliedToRun, this, [this] {
        ApplySettings();
        SetActivePage(TabSheet1);
        gsinit();
    });
    connect(settings_, &TSettingsTab::Stored, this, [this] {
        ApplySettings();
        // The user must learn that the settings will not come back at the next start.
        if (!Settings->Store(CurrentSettings()))
            Host.ShowError(tr("The settings could not be stored in %1.").arg(Settings->FileName()).toStdString());
    });
    connect(settings_, &TSettingsTab::ResizeRequested, this, [this] { validresize(); });
    // These take effect at once, like the look of the board: "Tab change stops the game" is about leaving the tab.
    connect(settings_, &TSettingsTab::TabChangeStopsToggled, this, [this](bool on) { TabChangeStops = on; });
    connect(settings_, &TSettingsTab::SymbolsToggled, this, [this](bool on) {
        Look.Symbols = on;
        if (Board2D && !View3D && Engine && Engine->State != StateIdle)
            Board2D->Redraw2D(Engine.get());
    });
    connect(settings_, &TSettingsTab::SoundsToggled, this, [this](bool on) { TurnSounds(on); });
    connect(settings_, &TSettingsTab::ViewOptionsToggled, this, [this] { ShowOptions3D(); });
    connect(settings_, &TSettingsTab::CoordinatesToggled, this, [this](bool on) {
        Look.Coordinates = on;
        // Before the start-up fit the board's room is not known yet; the fit places it then.
        if (HasBaseLayout(this))
            FitBoards();
        // The 3D labels are made with the scene: the next rebuild (entering the tab) shows the change.
        ShowOptions3D();
    });
}

void TForm1::ShowSettings()
{
    TStoredSettings s = settings_->Current();
    s.Quality = SphereQuality;
    s.DefaultField = Engine->DefaultField;
    s.HorzSize = Engine->FieldWidth;
    s.VertSize = Engine->FieldHeight;
    s.Delay = Engine->Delay;
    s.ShowLastMove = ShowLastMove;
    s.TabChangeStops = TabChangeStops;
    for (int n = 1; n <= MaxPlayers; ++n) {
        const TPlayerRec& slot = Engine->Players[n];
        s.Players[n].Kind = StoredKind(slot.Kind, NetworkSeats[n]);
        s.Players[n].Level = slot.Level;
        s.Players[n].Lightened = slot.Lightened;
    }
    settings_->Show(s);
}

void TForm1::ApplySettings()
{
    const TStoredSettings shown = settings_->Current();
    // The settings a search reads change only while none runs.
    Engine->Stop();
    SphereQuality = shown.Quality;
    ShowOptions3D();
    Engine->DefaultField = shown.DefaultField;
    Engine->FieldWidth = shown.HorzSize;
    Engine->FieldHeight = shown.VertSize;
    Engine->Delay = shown.Delay;
    ShowLastMove = shown.ShowLastMove;
    ownSetup_.reset();
    for (int n = 1; n <= MaxPlayers; ++n) {
        TPlayerRec& slot = Engine->Players[n];
        const TStoredPlayer& p = shown.Players[n];
        // A type group with no item chosen leaves the slot's kind as it was.
        if (settings_->Player(n).Type->ItemIndex() >= 0) {
            slot.Kind = EngineKind(p.Kind);
            NetworkSeats[n] = p.Kind == KindNetwork;
        }
        slot.Level = p.Level;
        slot.Lightened = p.Lightened;
    }
    // A paused game goes on with its own field and players: once those are applied differently, it has ended.
    if (!PausedGameFits())
        Button7Click();
}

TStoredSettings TForm1::CurrentSettings() const
{
    // The boxes that act at once as the tab shows them; the rest as the game has them.
    TStoredSettings s = settings_->Current();
    s.ShowLastMove = ShowLastMove;
    s.TabChangeStops = TabChangeStops;
    s.HorzSize = Engine->FieldWidth;
    s.VertSize = Engine->FieldHeight;
    s.Delay = Engine->Delay;
    s.DefaultField = Engine->DefaultField;
    for (int n = 1; n <= MaxPlayers; ++n) {
        const TPlayerRec& slot = Engine->Players[n];
        s.Players[n] = TStoredPlayer{Look.Names[n], RgbToPlatform(Look.Colors[n]), StoredKind(slot.Kind, NetworkSeats[n]),
                                     slot.Level, slot.Lightened};
    }
    // Without these the custom field would be gone after a restart.
    s.StartOwners = CustomOwners;
    s.CellExists = CustomExists;
    if (demo_) {
        // What the demonstration set, and the player has not changed since, is stored as it was before.
        auto own = [](auto& value, const auto& demo, const auto& before) {
            if (value == demo)
                value = before;
        };
        own(s.Autostart, demo_->Demo.Autostart, demo_->Own.Autostart);
        own(s.Delay, demo_->Demo.Delay, demo_->Own.Delay);
        own(s.DefaultField, demo_->Demo.DefaultField, demo_->Own.DefaultField);
        for (int n = 1; n <= MaxPlayers; ++n)
            own(s.Players[n].Kind, demo_->Demo.Players[n].Kind, demo_->Own.Players[n].Kind);
    }
    return s;
}

void TForm1::TurnSounds(bool on)
{
    TurnSoundsOn(on);
    ShowOptions3D();
}

void TForm1::TurnSoundsOn(bool on)
{
    if (!on) {
        SoundsOn = false;
        return;
    }
    SoundsOn = true;
    const QString name = QStringLiteral("sounds3.wav");
    if (MediaPlayer1.IsOpen() && QFileInfo(MediaPlayer1.FileName()).fileName() == name)
        return;
    const QString path = FindDataFile(name, options_.DataDirs);
    if (path.isEmpty() || !MediaPlayer1.Open(path))
        SoundsOn = false;
}

T3DTabControls TForm1::Controls3D()
{
    T3DTabControls c;
    tabs3d_->FillControls(c);
    c.TicksRunning = [this] { return Timer1->isActive(); };
    c.RunTicks = [this](bool run) {
        if (run)
            Timer1->start();
        else
            Timer1->stop();
    };
    c.Host = &Host;
    c.MediaPlayer1 = &MediaPlayer1;
    c.Options = Options3D();
    c.DataDirs = &options_.DataDirs;
    c.Settings = Settings.get();
    c.Engine = Engine.get();
    c.LinesGame = &linesGame_;
    c.Took3D = [this] { View3D = true; };
    return c;
}

T3DOptions TForm1::Options3D() const
{
    const TViewBoxes boxes = settings_->ViewBoxes();
    T3DOptions o;
    o.SoundsOn = SoundsOn;
    o.SphereQuality = SphereQuality;
    o.Transparency = boxes.Transparency->isChecked();
    o.Stars = boxes.Stars->isChecked();
    o.Comets = boxes.Comets->isChecked();
    o.Textures = boxes.Textures->isChecked();
    o.Scrolling = boxes.Scrolling->isChecked();
    o.Mipmapping = boxes.Mipmapping->isChecked();
    o.GridPointer = boxes.GridPointer->isChecked();
    o.Symbols = boxes.Symbols->isChecked();
    o.Coordinates = boxes.Coordinates->isChecked();
    o.Autorun = boxes.Autorun->isChecked();
    return o;
}

void TForm1::ShowOptions3D()
{
    if (Presenter3D)
        Presenter3D->SetOptions(Options3D());
}

void TForm1::gsmain(Qt::MouseButton, int x, int y)
{
    if (Net && Net->Click(x, y))
        return;
    const int s = std::max<int>(CellSize, 1);
    // A position looked at is not the one in play.
    if (Viewing())
        return;
    DropHint();
    Engine->Click(x / s + 1, y / s + 1);
}

void TForm1::Button3Click()
{
    for (int p = 1; p <= MaxPlayers; ++p)
        Engine->MatchesWon[p] = 0;
    Board2D->ShowMatchesWon();
}

/*
 * Joins the 3D view to the Qt window: the panel's GL, resize and mouse callbacks go into view_,
 * and the view gets its redraws, sizes, options, sounds, files and score labels through the
 * methods here. Connect does the wiring at construction, and a timer switched by SetFrameLoop
 * drives the frames. The board and the Lines tab share the one view_, whose SceneKind tells which
 * of them is shown. Getters answer from options_, which SetOptions replaces before it passes the
 * changes on. Shutdown takes the wiring down once, after which the frame loop can't be started
 * again.
 */
#include "presenter_qt.h"

#include "cell_hint.h"
#include "cell_points.h"
#include "cells3d.h"
#include "logo.h"
#include "words_qt.h"

#include <app_host.h>
#include <data_files.h>
#include <radio_group.h>
#include <settings_store.h>
#include <sound_player.h>
#include <tabs3d.h>
#include <tglpanel.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QScreen>
#include <QWindow>

#include <cmath>
#include <cstdio>
#include <utility>
namespace {

// The panel asks for 24-bit colour and a 24-bit depth buffer; a visual with less draws banded
// colours or chips through the board, which the player should be able to find out.
void CheckFormat(TGLPanel& panel)
{
    if (!panel.Context())
        return;
    // A created context reports the format it got, which may differ from the one requested.
    const QSurfaceFormat got = panel.Context()->format();
    // One short channel is enough: 5/6/5 colour with 24 depth bits is reported. Drawing goes on
    // either way.
    if (got.redBufferSize() < 8 || got.greenBufferSize() < 8 || got.blueBufferSize() < 8 || got.depthBufferSize() < 24)
        std::fprintf(stderr, "kuvek: the 3D panel got %d/%d/%d colour bits and %d depth bits (asked 8/8/8 and 24)\n",
                     got.redBufferSize(), got.greenBufferSize(), got.blueBufferSize(), got.depthBufferSize());
}

} // namespace

T3DPresenterQt::T3DPresenterQt(const T3DTabControls& controls)
    : c_(controls), options_(controls.Options), view_(*this), board_(view_), lines_(controls, view_)
{
    AttachLogo(view_);
    frameLoop_ = new QTimer(c_.GLPanel1);
    // With interval 0 the timer fires each time the event loop has run out of pending events. It
    // stays stopped until SetFrameLoop(true).
    frameLoop_->setInterval(0);
    QObject::connect(frameLoop_, &QTimer::timeout, c_.GLPanel1, [this] { view_.FrameTick(); });
    Connect();
}

T3DPresenterQt::~T3DPresenterQt()
{
    // The timer and the panel's callbacks hold this, so they have to go before the members do.
    // After an earlier Shutdown the call does nothing.
    Shutdown();
    view_.BuildLogo = nullptr;
}

void T3DPresenterQt::Connect()
{
    TGLPanel* panel = c_.GLPanel1;
    panel->OnGLInit = [this](TGLPanel& p) {
        CheckFormat(p);
        view_.GLPanel1GLInit();
    };
    panel->OnGLPrep = [this](TGLPanel&) { view_.GLPanel1GLPrep(); };
    panel->OnResize = [this](TGLPanel&) { view_.SetProjection(); };
    panel->OnGLDraw = [this](TGLPanel&) { view_.GLPanel1GLDraw(); };
    panel->OnMouseDown = [this](TGLPanel&, Qt::MouseButton, TShiftState shift, int x, int y) {
        // A hint on the board stays until the next click.
        if (view_.SceneKind == 0)
            DropCellHint(view_);
        // The flags passed on are the held buttons: left for a press, right for a move.
        view_.GLPanel1MouseDown(shift.Contains(ssLeft), x, y);
    };
    panel->OnMouseMove = [this](TGLPanel&, TShiftState shift, int x, int y) {
        view_.GLPanel1MouseMove(shift.Contains(ssRight), x, y);
    };
    // The window set its boxes from the store before the view existed: the options say how they stand now, and
    // SetOptions how they change from here on.
    view_.CometsOn = options_.Comets;
    view_.TexturesOn = options_.Textures;
    view_.GridPointer = options_.GridPointer;
    view_.Symbols.On = options_.Symbols;
    view_.Coordinates = options_.Coordinates;
    QObject::connect(c_.Button15, &QPushButton::clicked, panel, [this] { view_.Button15Click(); });
    QObject::connect(c_.Button16, &QPushButton::clicked, panel, [this] { view_.Button16Click(); });
    // click() acts as a press by the user would, so nothing happens while Button10 is disabled.
    QObject::connect(c_.Button13, &QPushButton::clicked, panel,
                     [this] { Button13Click(view_, [this] { c_.Button10->click(); }); });
    keys_ = new TPanelKeys(c_, view_);
    view_.WordsText = TranslatedWords;
    const QScreen* screen = c_.GLPanel1->window()->screen();
    // Without a screen the rate is passed as 0, so FrameIntervalFor has to cope with that value.
    view_.Pacer.Interval = FrameIntervalFor(screen ? screen->refreshRate() : 0);
}

void T3DPresenterQt::Bind3D() { board_.Bind3D(); }

void T3DPresenterQt::Enter3DLines() { lines_.Enter3DLines(); }

void T3DPresenterQt::TimerTick()
{
    // The view goes first: the demo step in lines_ reads SceneBusy and SceneKind, and so sees them
    // as this tick left them.
    view_.TimerTick();
    lines_.TimerTick();
}

void T3DPresenterQt::ShowHint(int fromCol, int fromRow, int toCol, int toRow, int player)
{
    // Hints belong to the board scene, kind 0. The range check also protects the lookup below,
    // which uses player as an index counted from 1.
    if (view_.SceneKind != 0 || player < 1 || player > MaxPlayers)
        return;
    const std::uint32_t p = PlatformColour(c_.Engine->PlayerColors[static_cast<std::size_t>(player)]);
    ShowCellHint(view_, fromCol, fromRow, toCol, toRow, RedOf(p), GreenOf(p), BlueOf(p));
}

void T3DPresenterQt::DropHint() { DropCellHint(view_); }

std::vector<TScreenCell> T3DPresenterQt::ScreenCells()
{
    std::vector<TScreenCell> cells;
    // The points are fractional panel coordinates. lround takes halves away from zero, so an X of
    // 10.5 becomes 11 before the shift to screen coordinates.
    for (const TCellPoint& point : CellPoints(view_)) {
        const QPoint at = c_.GLPanel1->mapToGlobal(QPoint(static_cast<int>(std::lround(point.X)),
                                                          static_cast<int>(std::lround(point.Y))));
        cells.push_back({point.Column, point.Row, at.x(), at.y()});
    }
    return cells;
}

void T3DPresenterQt::Shutdown()
{
    if (shutDown_)
        return;
    // Set before anything is torn down, so a SetFrameLoop call made while the view shuts down
    // returns at its guard and never reaches the deleted timer.
    shutDown_ = true;
    delete frameLoop_;
    frameLoop_ = nullptr;
    view_.Shutdown();
    TGLPanel* panel = c_.GLPanel1;
    // Each of these lambdas captures this; left in place, a later paint or resize of the panel
    // would call into a destroyed presenter.
    panel->OnGLInit = panel->OnGLPrep = panel->OnResize = panel->OnGLDraw = nullptr;
    panel->OnMouseDown = nullptr;
    panel->OnMouseMove = nullptr;
    // The panel is the parent of keys_ and would delete it only at its own end, but the filter
    // refers to view_, which goes with the presenter.
    delete keys_;
    keys_ = nullptr;
    // The panel is the context of these connections, so they would last as long as it does. This
    // removes every connection from the button to the panel.
    QObject::disconnect(c_.Button15, nullptr, panel, nullptr);
    QObject::disconnect(c_.Button16, nullptr, panel, nullptr);
    QObject::disconnect(c_.Button13, nullptr, panel, nullptr);
}

void T3DPresenterQt::SetFrameLoop(bool on)
{
    if (!frameLoop_ || shutDown_)
        return;
    if (on)
        frameLoop_->start();
    else
        frameLoop_->stop();
}

void T3DPresenterQt::Redraw() { c_.GLPanel1->Redraw(); }

void T3DPresenterQt::Prepare() { c_.GLPanel1->Prepare(); }

void T3DPresenterQt::RequestInit() { c_.GLPanel1->RequestInit(); }

bool T3DPresenterQt::MakeCurrent() { return c_.GLPanel1->MakeCurrent(); }

bool T3DPresenterQt::Exposed() const { return c_.GLPanel1->GLWindow()->isExposed(); }

int T3DPresenterQt::PanelWidth() const { return c_.GLPanel1->width(); }

int T3DPresenterQt::PanelHeight() const { return c_.GLPanel1->height(); }

int T3DPresenterQt::ClientWidth() const { return c_.GLPanel1->ClientWidth(); }

int T3DPresenterQt::ClientHeight() const { return c_.GLPanel1->ClientHeight(); }

void T3DPresenterQt::Invalidate() { c_.GLPanel1->update(); }

void T3DPresenterQt::HidePanelCursor()
{
    // The inner window has a cursor of its own.
    c_.GLPanel1->setCursor(Qt::BlankCursor);
    c_.GLPanel1->GLWindow()->setCursor(Qt::BlankCursor);
}

void T3DPresenterQt::MovePanel(bool toLines) { c_.Tabs->MovePanel(toLines); }

bool T3DPresenterQt::ErrorBoxOpen() const { return OpenErrorBoxes() > 0; }

bool T3DPresenterQt::TimerEnabled() const { return c_.TicksRunning(); }

void T3DPresenterQt::SetTimerEnabled(bool enabled) { c_.RunTicks(enabled); }

void T3DPresenterQt::PlaySound(int fromMs, int toMs)
{
    // Read at each call, so a change of the option counts from the next sound on.
    if (options_.SoundsOn)
        c_.MediaPlayer1->Play(fromMs, toMs);
}

bool T3DPresenterQt::Transparency() const { return options_.Transparency; }

bool T3DPresenterQt::StarsOn() const { return options_.Stars; }

bool T3DPresenterQt::Scrolling() const { return options_.Scrolling; }

void T3DPresenterQt::SetOptions(const T3DOptions& options)
{
    // The new set is stored before any handler below runs, so a handler that asks back through
    // Transparency() or SphereQuality() gets the new value. Options without a branch here, such as
    // Stars and Scrolling, take effect when their getter is next asked.
    const T3DOptions was = std::exchange(options_, options);
    lines_.SetAutorun(options.Autorun);
    // After Shutdown the options are still kept, but the view is left alone.
    if (shutDown_)
        return;
    // What a box's click did: only a box that changed acts.
    if (options.Symbols != was.Symbols)
        view_.Symbols.On = options.Symbols;
    if (options.Coordinates != was.Coordinates)
        view_.Coordinates = options.Coordinates;
    if (options.GridPointer != was.GridPointer)
        view_.GridPointer = options.GridPointer;
    if (options.Transparency != was.Transparency)
        view_.CheckBox8Click(options.Transparency);
    if (options.Comets != was.Comets)
        view_.CheckBox10Click(options.Comets);
    if (options.Textures != was.Textures)
        view_.CheckBox11Click(options.Textures);
    if (options.Mipmapping != was.Mipmapping)
        view_.CheckBox14Click(options.Mipmapping);
}

int T3DPresenterQt::SphereQuality() const { return options_.SphereQuality; }

std::string T3DPresenterQt::TextureFile() const
{
    // Without a settings store the default name is used. An absolute path is returned as it
    // stands, with no search and no check that the file exists.
    const QString name = c_.Settings ? c_.Settings->TextureFile() : QStringLiteral("drops.teX");
    if (QFileInfo(name).isAbsolute())
        return name.toStdString();
    const QString found = FindDataFile(name, *c_.DataDirs);
    // A name that isn't found comes back unchanged, so the result is empty only if the name was.
    return (found.isEmpty() ? name : found).toStdString();
}

std::string T3DPresenterQt::DataFile(const std::string& name) const
{
    // Here an empty result is passed on and tells the caller that there is no such file.
    return FindDataFile(QString::fromStdString(name), *c_.DataDirs).toStdString();
}

void T3DPresenterQt::SetFramesText(const std::string& text) { c_.Edit10->setText(QString::fromStdString(text)); }

void T3DPresenterQt::SetScore(int player, bool enabled, const std::string& text)
{
    // Labels and edits are indexed by player number from 1 to 4; a call for 0 or 5 is ignored.
    if (player < 1 || player > 4)
        return;
    c_.ScoreLabels[player]->setEnabled(enabled);
    c_.ScoreEdits[player]->setText(QString::fromStdString(text));
}

void T3DPresenterQt::SetScrollButtons(bool enabled)
{
    c_.Button15->setEnabled(enabled);
    c_.Button16->setEnabled(enabled);
}

TGkuvek& T3DPresenterQt::Engine() { return *c_.Engine; }

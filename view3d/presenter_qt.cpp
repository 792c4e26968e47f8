/*
 * Stands between the window's form and the 3D view, in both directions. Panel events, check boxes
 * and buttons are turned into calls on view_, and view_ reaches the panel, the timer, the sound
 * and the labels through the small methods here. Connect sets up the first direction; Shutdown
 * takes it down and is final. Frames come from frameLoop_, an idle timer switched through
 * SetFrameLoop. The board and the Lines game share one panel, which MovePanel carries between
 * their tabs.
 */
#include "presenter_qt.h"

#include "cell_hint.h"
#include "cells3d.h"

#include <app_host.h>
#include <data_files.h>
#include <tform1.h>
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
#include <QWindow>

#include <cstdio>

#include <array>

namespace {

// The panel asks for 24-bit colour and a 24-bit depth buffer; a visual with less draws banded
// colours or chips through the board, which the player should be able to find out.
void CheckFormat(TGLPanel& panel)
{
    if (!panel.Context())
        return;
    const QSurfaceFormat got = panel.Context()->format();
    if (got.redBufferSize() < 8 || got.greenBufferSize() < 8 || got.blueBufferSize() < 8 || got.depthBufferSize() < 24)
        std::fprintf(stderr, "kuvek: the 3D panel got %d/%d/%d colour bits and %d depth bits (asked 8/8/8 and 24)\n",
                     got.redBufferSize(), got.greenBufferSize(), got.blueBufferSize(), got.depthBufferSize());
}

} // namespace

T3DPresenterQt::T3DPresenterQt(TForm1& form) : form_(form), view_(*this), board_(view_), lines_(form, view_)
{
    // An interval of 0 fires once the pending events are handled, so frames run as fast as the
    // event loop allows without shutting out input. The timer is created stopped; SetFrameLoop
    // starts it.
    frameLoop_ = new QTimer(form_.GLPanel1);
    frameLoop_->setInterval(0);
    QObject::connect(frameLoop_, &QTimer::timeout, form_.GLPanel1, [this] { view_.FrameTick(); });
    Connect();
}

T3DPresenterQt::~T3DPresenterQt() { Shutdown(); }

void T3DPresenterQt::Connect()
{
    TGLPanel* panel = form_.GLPanel1;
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
        view_.GLPanel1MouseDown(shift.Contains(ssLeft), x, y);
    };
    panel->OnMouseMove = [this](TGLPanel&, TShiftState shift, int x, int y) {
        view_.GLPanel1MouseMove(shift.Contains(ssRight), x, y);
    };
    // The window set the check boxes from the store before the view existed: their state is
    // read now, and their clicks from here on.
    view_.CometsOn = form_.CheckBox10->isChecked();
    view_.TexturesOn = form_.CheckBox11->isChecked();
    // The panel is the context of these connections, so Shutdown can drop them by naming the
    // control and the panel, without keeping handles.
    QObject::connect(form_.CheckBox8, &QCheckBox::toggled, panel, [this](bool on) { view_.CheckBox8Click(on); });
    QObject::connect(form_.CheckBox10, &QCheckBox::toggled, panel, [this](bool on) { view_.CheckBox10Click(on); });
    QObject::connect(form_.CheckBox11, &QCheckBox::toggled, panel, [this](bool on) { view_.CheckBox11Click(on); });
    QObject::connect(form_.CheckBox14, &QCheckBox::toggled, panel, [this](bool on) { view_.CheckBox14Click(on); });
    QObject::connect(form_.Button15, &QPushButton::clicked, panel, [this] { view_.Button15Click(); });
    QObject::connect(form_.Button16, &QPushButton::clicked, panel, [this] { view_.Button16Click(); });
}

void T3DPresenterQt::Bind3D() { board_.Bind3D(); }

void T3DPresenterQt::Enter3DLines() { lines_.Enter3DLines(); }

void T3DPresenterQt::TimerTick()
{
    view_.TimerTick();
    lines_.TimerTick();
}

void T3DPresenterQt::ShowHint(int fromCol, int fromRow, int toCol, int toRow, int player)
{
    // Hints belong to scene kind 0, the board. The player number is checked before it indexes
    // PlayerColors, so 0 or MaxPlayers + 1 draws nothing.
    if (view_.SceneKind != 0 || player < 1 || player > MaxPlayers)
        return;
    const std::uint32_t p = PlatformColour(form_.Engine->PlayerColors[static_cast<std::size_t>(player)]);
    ShowCellHint(view_, fromCol, fromRow, toCol, toRow, RedOf(p), GreenOf(p), BlueOf(p));
}

void T3DPresenterQt::DropHint() { DropCellHint(view_); }

// Can be called more than once; the destructor calls it too. The flag is set before anything else,
// so that a call coming back from view_.Shutdown finds the work taken and cannot start the frame
// loop. The timer goes first, so no frame tick arrives while the view is being taken down.
void T3DPresenterQt::Shutdown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    delete frameLoop_;
    frameLoop_ = nullptr;
    view_.Shutdown();
    TGLPanel* panel = form_.GLPanel1;
    // These callbacks hold this object's address, and the panel belongs to the form, so they are
    // emptied rather than left to outlast this object.
    panel->OnGLInit = panel->OnGLPrep = panel->OnResize = panel->OnGLDraw = nullptr;
    panel->OnMouseDown = nullptr;
    panel->OnMouseMove = nullptr;
    QObject::disconnect(form_.CheckBox8, nullptr, panel, nullptr);
    QObject::disconnect(form_.CheckBox10, nullptr, panel, nullptr);
    QObject::disconnect(form_.CheckBox11, nullptr, panel, nullptr);
    QObject::disconnect(form_.CheckBox14, nullptr, panel, nullptr);
    QObject::disconnect(form_.Button15, nullptr, panel, nullptr);
    QObject::disconnect(form_.Button16, nullptr, panel, nullptr);
    if (form_.Engine && form_.View3D)
        form_.Bind2D();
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

void T3DPresenterQt::Redraw() { form_.GLPanel1->Redraw(); }

void T3DPresenterQt::Prepare() { form_.GLPanel1->Prepare(); }

void T3DPresenterQt::RequestInit() { form_.GLPanel1->RequestInit(); }

bool T3DPresenterQt::MakeCurrent() { return form_.GLPanel1->MakeCurrent(); }

bool T3DPresenterQt::Exposed() const { return form_.GLPanel1->GLWindow()->isExposed(); }

int T3DPresenterQt::PanelWidth() const { return form_.GLPanel1->width(); }

int T3DPresenterQt::PanelHeight() const { return form_.GLPanel1->height(); }

int T3DPresenterQt::ClientWidth() const { return form_.GLPanel1->ClientWidth(); }

int T3DPresenterQt::ClientHeight() const { return form_.GLPanel1->ClientHeight(); }

void T3DPresenterQt::Invalidate() { form_.GLPanel1->update(); }

void T3DPresenterQt::HidePanelCursor()
{
    // The inner window has a cursor of its own.
    form_.GLPanel1->setCursor(Qt::BlankCursor);
    form_.GLPanel1->GLWindow()->setCursor(Qt::BlankCursor);
}

void T3DPresenterQt::MovePanel(bool toLines)
{
    QWidget* tab = toLines ? form_.TabSheet5 : form_.TabSheet4;
    TGLPanel* panel = form_.GLPanel1;
    if (panel->parentWidget() == tab)
        return;
    // A new parent resets the position to (0, 0), so the place is read first and put back
    // afterwards.
    const QRect place = panel->geometry();
    panel->setParent(tab);
    panel->setGeometry(place);
    // setParent hides a widget.
    panel->show();
}

bool T3DPresenterQt::ErrorBoxOpen() const { return OpenErrorBoxes() > 0; }

bool T3DPresenterQt::TimerEnabled() const { return form_.Timer1->isActive(); }

void T3DPresenterQt::SetTimerEnabled(bool enabled)
{
    if (enabled)
        form_.Timer1->start();
    else
        form_.Timer1->stop();
}

void T3DPresenterQt::PlaySound(int fromMs, int toMs)
{
    if (form_.SoundsOn)
        form_.MediaPlayer1.Play(fromMs, toMs);
}

// This and the next two read the check boxes at each call, so there is no copy to keep up to date,
// unlike CometsOn and TexturesOn, which view_ holds.
bool T3DPresenterQt::Transparency() const { return form_.CheckBox8->isChecked(); }

bool T3DPresenterQt::StarsOn() const { return form_.CheckBox9->isChecked(); }

bool T3DPresenterQt::Scrolling() const { return form_.CheckBox13->isChecked(); }

int T3DPresenterQt::SphereQuality() const { return form_.SphereQuality; }

std::string T3DPresenterQt::TextureFile() const
{
    // An absolute path is used as it is, and any other name is looked up in the data folders. A
    // name found nowhere comes back unchanged: "drops.teX" stays "drops.teX".
    const QString name = form_.Settings ? form_.Settings->TextureFile() : QStringLiteral("drops.teX");
    if (QFileInfo(name).isAbsolute())
        return name.toStdString();
    const QString found = FindDataFile(name, form_.DataDirs());
    return (found.isEmpty() ? name : found).toStdString();
}

// Unlike TextureFile, gives an empty string when nothing is found, which is how a caller tells a
// missing file.
std::string T3DPresenterQt::DataFile(const std::string& name) const
{
    return FindDataFile(QString::fromStdString(name), form_.DataDirs()).toStdString();
}

void T3DPresenterQt::SetFramesText(const std::string& text) { form_.Edit10->setText(QString::fromStdString(text)); }

void T3DPresenterQt::SetScore(int player, bool enabled, const std::string& text)
{
    // Slot 0 is a filler so that the player number is the index: player 1 gets Label16 and Edit11,
    // player 4 gets Label19 and Edit14.
    const std::array<QLabel*, 5> labels{nullptr, form_.Label16, form_.Label17, form_.Label18, form_.Label19};
    const std::array<QLineEdit*, 5> edits{nullptr, form_.Edit11, form_.Edit12, form_.Edit13, form_.Edit14};
    if (player < 1 || player > 4)
        return;
    labels[player]->setEnabled(enabled);
    edits[player]->setText(QString::fromStdString(text));
}

void T3DPresenterQt::SetScrollButtons(bool enabled)
{
    form_.Button15->setEnabled(enabled);
    form_.Button16->setEnabled(enabled);
}

// Needs an engine in the form, while LinesGame below may return null and has to be checked.
TGkuvek& T3DPresenterQt::Engine() { return *form_.Engine; }

tgLines* T3DPresenterQt::LinesGame() { return form_.LinesGame.get(); }

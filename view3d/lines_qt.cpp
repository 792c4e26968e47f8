/*
 * Wires the window's buttons to the Lines game on the 3D view and plays its demo. Signals become
 * calls on lines_, while the game itself stays in form_.LinesGame, where lines_ puts a new one
 * through a callback. Each TimerTick refreshes the Undo button and may let the demo play one move
 * as two clicks on the panel. The handlers capture this object, so the destructor has to cut them
 * off.
 */
#include "lines_qt.h"

#include "logo.h"

#include <radio_group.h>
#include <settings_store.h>
#include <tform1.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include <tgblocks.h>

#include <algorithm>
#include <random>

// highScores_ is built on store_ and boxes_, and lines_ on highScores_, so the members must be
// declared in that order. form.Settings has to exist already, as it is dereferenced here.
TLines3DQt::TLines3DQt(TForm1& form, T3DView& view)
    : form_(form),
      view_(view),
      store_(*form.Settings),
      boxes_(&form, form.Host, form.Memo1),
      highScores_(store_, boxes_),
      lines_(view, highScores_, [&form](std::unique_ptr<tgLines> game) { form.LinesGame = std::move(game); }),
      demoLines_(false, std::random_device{}()),
      demoBlocks_(true, std::random_device{}())
{
    AttachLogo(view_);
    if (tgLines* game = form_.LinesGame.get())
        highScores_.LoadHighScores(HighSectionOf(*game));
    highScores_.ShowHighScores();
    lines_.ResumeOnEntry = form_.LinesResumed;
    lines_.GameChanged = [this] { form_.KeepLinesGame(); };
    Connect();
}

// The handlers have TabSheet5 as their context, not this object, so they do not end by themselves
// when this object goes. Each call drops every connection from that control to the tab.
TLines3DQt::~TLines3DQt()
{
    if (!connected_)
        return;
    QObject::disconnect(form_.Button18, nullptr, form_.TabSheet5, nullptr);
    QObject::disconnect(form_.RadioGroup5, nullptr, form_.TabSheet5, nullptr);
    QObject::disconnect(form_.Button13, nullptr, form_.TabSheet5, nullptr);
    QObject::disconnect(form_.LinesUndoButton, nullptr, form_.TabSheet5, nullptr);
    QObject::disconnect(form_.LinesHintButton, nullptr, form_.TabSheet5, nullptr);
    view_.BuildLogo = nullptr;
}

void TLines3DQt::Connect()
{
    QObject::connect(form_.Button18, &QPushButton::clicked, form_.TabSheet5, [this] {
        form_.View3D = true;
        lines_.Button18Click();
    });
    QObject::connect(form_.RadioGroup5, &TRadioGroup::Click, form_.TabSheet5, [this] {
        form_.View3D = true;
        lines_.RadioGroup5Click(form_.RadioGroup5->ItemIndex());
    });
    QObject::connect(form_.Button13, &QPushButton::clicked, form_.TabSheet5,
                     [this] { Button13Click(view_, [this] { form_.Button10->click(); }); });
    QObject::connect(form_.LinesUndoButton, &QPushButton::clicked, form_.TabSheet5, [this] {
        lines_.Undo();
        ShowButtons();
    });
    QObject::connect(form_.LinesHintButton, &QPushButton::clicked, form_.TabSheet5, [this] { lines_.Hint(); });
    connected_ = true;
}

void TLines3DQt::ShowButtons()
{
    form_.LinesUndoButton->setEnabled(lines_.CanUndo());
}

void TLines3DQt::TimerTick()
{
    ShowButtons();
    if (form_.PageControl1->currentWidget() == form_.TabSheet5 && form_.CheckBox6->isChecked())
        DemoStep();
}

void TLines3DQt::DemoStep()
{
    tgLines* game = form_.LinesGame.get();
    // The tab can be current before the window has entered it (the change pumps messages first):
    // until then the panel still shows the board game, whose scene has no balls to move.
    if (!game || lines_.LinesBusy || view_.SceneBusy || view_.SceneKind != 1)
        return;
    if (game->GameState == LinesGameOver) {
        form_.View3D = true;
        lines_.Button18Click();
        return;
    }
    // With a ball already selected the demo waits, since its own first click is meant to make the
    // selection.
    if (game->GameState != LinesNoSelection)
        return;
    TLinesGreedyPlayer& player = dynamic_cast<tgBlocks*>(game) ? demoBlocks_ : demoLines_;
    const std::optional<LinesMove> move = player.Choose(*game);
    if (!move)
        return;
    // A game the demo has moved in is the demo's: its score is not entered.
    lines_.DemoGame = true;
    // Through the presenter's own clicks, at the centres of the two cells.
    const int w = view_.Host.PanelWidth(), h = view_.Host.PanelHeight();
    // Cells count from 1 and their rows upwards, while pixel rows count downwards, so y is taken
    // from the bottom. If LinesSide is 9, a 450 x 450 panel has cells of 50: cell (1, 1) is
    // clicked at (25, 425) and cell (9, 9) at (425, 25).
    const auto at = [w, h](LinesCell c) {
        const int cw = std::max(w / LinesSide, 1), ch = std::max(h / LinesSide, 1);
        return std::pair{(c.x - 1) * cw + cw / 2, h - ((c.y - 1) * ch + ch / 2)};
    };
    const auto [fx, fy] = at(move->from);
    lines_.Click(fx, fy);
    const auto [tx, ty] = at(move->to);
    lines_.Click(tx, ty);
}

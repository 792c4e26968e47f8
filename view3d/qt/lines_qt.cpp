#include "lines_qt.h"

#include <radio_group.h>
#include <settings_store.h>
#include <tabs3d.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include <tgblocks.h>

#include <algorithm>
#include <random>

TLines3DQt::TLines3DQt(const T3DTabControls& controls, T3DView& view)
    : c_(controls),
      view_(view),
      store_(*controls.Settings),
      boxes_(controls.Memo1->window(), *controls.Host, controls.Memo1),
      highScores_(store_, boxes_),
      lines_(view, highScores_, *controls.LinesGame),
      demoLines_(false, std::random_device{}()),
      demoBlocks_(true, std::random_device{}()),
      autorun_(controls.Options.Autorun)
{
    if (tgLines* game = c_.LinesGame->Game())
        highScores_.LoadHighScores(HighSectionOf(*game));
    highScores_.ShowHighScores();
    Connect();
}

TLines3DQt::~TLines3DQt() = default;

void TLines3DQt::Connect()
{
    QObject::connect(c_.Button18, &QPushButton::clicked, &receiver_, [this] {
        c_.Took3D();
        lines_.Button18Click();
    });
    QObject::connect(c_.RadioGroup5, &TRadioGroup::Click, &receiver_, [this] {
        c_.Took3D();
        lines_.RadioGroup5Click(c_.RadioGroup5->ItemIndex());
    });
    QObject::connect(c_.LinesUndoButton, &QPushButton::clicked, &receiver_, [this] {
        lines_.Undo();
        ShowButtons();
    });
    QObject::connect(c_.LinesHintButton, &QPushButton::clicked, &receiver_, [this] { lines_.Hint(); });
}

void TLines3DQt::ShowButtons()
{
    c_.LinesUndoButton->setEnabled(lines_.CanUndo());
}

void TLines3DQt::TimerTick()
{
    ShowButtons();
    if (c_.Tabs->LinesShown() && autorun_)
        DemoStep();
}

void TLines3DQt::DemoStep()
{
    tgLines* game = c_.LinesGame->Game();
    // The tab can be current before the window has entered it (the change pumps messages first):
    // until then the panel still shows the board game, whose scene has no balls to move.
    if (!game || lines_.LinesBusy || view_.SceneBusy || view_.SceneKind != 1)
        return;
    if (game->GameState == LinesGameOver) {
        c_.Took3D();
        lines_.Button18Click();
        return;
    }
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
    const auto at = [w, h](LinesCell c) {
        const int cw = std::max(w / LinesSide, 1), ch = std::max(h / LinesSide, 1);
        return std::pair{(c.x - 1) * cw + cw / 2, h - ((c.y - 1) * ch + ch / 2)};
    };
    const auto [fx, fy] = at(move->from);
    lines_.Click(fx, fy);
    const auto [tx, ty] = at(move->to);
    lines_.Click(tx, ty);
}

#pragma once
#include "lines_greedy.h"
#include "lines_presenter.h"
#include "qt_high_scores.h"

#include <tabs3d_controls.h>

#include <QObject>

// The "3D Lines" tab on the window: the buttons, the game type, the high-score memo, the store and
// the boxes, and the demo the window's autorun plays there.
class TLines3DQt {
public:
    TLines3DQt(const T3DTabControls& controls, T3DView& view);
    ~TLines3DQt();
    TLines3DQt(const TLines3DQt&) = delete;
    TLines3DQt& operator=(const TLines3DQt&) = delete;

    TLines3D& Lines() { return lines_; }
    THighScoreBoard& HighScores() { return highScores_; }
    void Enter3DLines() { lines_.EnterTab(); }
    // After the view's own tick: with autorun on the "3D Lines" tab, the demo's next move.
    void TimerTick();
    void SetAutorun(bool on) { autorun_ = on; }

private:
    void Connect();
    void DemoStep();
    // "Undo" greyed when there is nothing to take back.
    void ShowButtons();

    const T3DTabControls c_;
    T3DView& view_;
    TStoreHighScores store_;
    TWindowHighScoreHost boxes_;
    THighScoreBoard highScores_;
    TLines3D lines_;
    TLinesGreedyPlayer demoLines_;
    TLinesGreedyPlayer demoBlocks_;
    bool autorun_;
    // The context of the buttons' connections: they end with the tab's presentation.
    QObject receiver_;
};

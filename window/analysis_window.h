#pragma once
#include "analysis_panel.h"

#include <QWidget>

// The analysis where it can be read: a window of its own beside the main one, not modal, so that the game and
// the move list stay at hand while the chart is drawn. Closing it keeps the analysis and the marks in the list.
class TAnalysisWindow : public QWidget {
    Q_OBJECT
public:
    TAnalysisWindow(const TPlayerLook& look, QWidget* parent);

    TAnalysisPanel* Panel() const { return panel_; }
    // Shown beside `main` where the screen has room, else in the screen's lower right corner.
    void ShowBeside(const QWidget& main);

private:
    TAnalysisPanel* panel_ = nullptr;
};

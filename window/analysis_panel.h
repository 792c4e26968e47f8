#pragma once
#include "analysis_chart.h"
#include "board2d.h"

#include <analysis_runner.h>

#include <QString>
#include <QWidget>

#include <atomic>
#include <cstddef>
#include <optional>
#include <vector>

class QProgressBar;
class QPushButton;

// "Analyse" with its progress bar, "Cancel" and the chart: the expert looks at every position of a game on a
// thread of its own while the window goes on. The analysis is of the game as it was when asked for; what a
// cancel leaves stays shown. Moves are numbered from 1 as on the chart.
class TAnalysisPanel : public QWidget {
    Q_OBJECT
public:
    explicit TAnalysisPanel(const TPlayerLook& look, QWidget* parent = nullptr);
    ~TAnalysisPanel() override; // ends an analysis that runs, and waits for its thread

    void SetMoveTime(int ms) { moveTimeMs_ = ms; }
    // Starts an analysis of `game` (an analysis that runs is ended first).
    void Analyse(const TGameRecord& game);
    // Ends the analysis that runs; the moves it searched stay.
    void Cancel();
    // Drops the analysis shown (another game).
    void Clear();
    bool Running() const { return running_; }
    // What the last analysis found: complete, cancelled part-way, or nothing.
    const TGameAnalysis& Analysis() const { return analysis_; }
    std::vector<QString> Marks() const;
    // The better move the board frames in the position after `played` moves.
    std::optional<TFramedMove> BetterMove(std::size_t played) const;
    // The move the window shows, marked on the chart.
    void SetCurrentMove(int move);
    TAnalysisChart* Chart() const { return chart_; }

signals:
    // "Analyse" was pressed: whoever holds the game answers with Analyse(record).
    void AnalyseRequested();
    void AnalysisChanged();
    void PositionChosen(int move);

private:
    // The runner's thread queues these by name; they read what it tells through its own atomics and lock.
    Q_INVOKABLE void AnalysisProgressed();
    Q_INVOKABLE void AnalysisEnded();
    void TakeResult();
    void ShowButtons();

    TAnalysisChart* chart_ = nullptr;
    QPushButton* analyse_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    int moveTimeMs_ = AnalysisMoveTimeMs;
    TGameAnalysis analysis_;
    // An analysis was started and its end not yet taken (the window's thread only).
    bool running_ = false;
    // A progress call is queued and not yet shown: one is enough, it reads the latest count.
    std::atomic<bool> progressQueued_{false};
    // Last, so that it goes first: its thread queues calls to this panel until it has ended.
    TAnalysisRunner runner_;
};

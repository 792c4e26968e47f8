/*
 * Runs one analysis at a time and shows its progress, result and buttons. Analyse starts the
 * runner, whose thread only queues AnalysisProgressed and AnalysisEnded; the result is taken on
 * the window's thread, by AnalysisEnded or directly by Cancel, and both go through TakeResult.
 * running_ decides whether a queued call still matters, and AnalysisChanged tells listeners to
 * read the analysis again.
 */
#include "analysis_panel.h"

#include "analysis_marks.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TAnalysisPanel::TAnalysisPanel(const TPlayerLook& look, QWidget* parent) : QWidget(parent)
{
    analyse_ = new QPushButton(tr("Analyse"), this);
    analyse_->setObjectName(QStringLiteral("AnalyseButton"));
    cancel_ = new QPushButton(tr("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CancelAnalysisButton"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("AnalysisProgress"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    chart_ = new TAnalysisChart(look, this);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(analyse_);
    row->addWidget(progress_, 1);
    row->addWidget(cancel_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(chart_, 1);

    connect(analyse_, &QPushButton::clicked, this, &TAnalysisPanel::AnalyseRequested);
    connect(cancel_, &QPushButton::clicked, this, &TAnalysisPanel::Cancel);
    connect(chart_, &TAnalysisChart::PointClicked, this, &TAnalysisPanel::PositionChosen);
    ShowButtons();
}

TAnalysisPanel::~TAnalysisPanel() { runner_.Cancel(); }

void TAnalysisPanel::Analyse(const TGameRecord& game)
{
    analysis_ = {};
    chart_->SetAnalysis(analysis_);
    running_ = true;
    // Both come on the runner's thread: they hand over nothing but the wish to look, and the window's thread reads
    // the count and the result from the runner.
    TAnalysisRunner::Events events;
    events.Progress = [this](std::size_t, std::size_t) {
        // Only the call that turns the flag from false to true queues, so a fast search cannot
        // flood the event loop.
        if (!progressQueued_.exchange(true, std::memory_order_acq_rel))
            QMetaObject::invokeMethod(this, "AnalysisProgressed", Qt::QueuedConnection);
    };
    events.Done = [this](bool) { QMetaObject::invokeMethod(this, "AnalysisEnded", Qt::QueuedConnection); };
    runner_.Start(game, moveTimeMs_, std::move(events));
    // Total is read after Start, when it belongs to this game. The maximum is at least 1 because a
    // range of 0 to 0 makes QProgressBar show a busy indicator.
    progress_->setRange(0, static_cast<int>(std::max<std::size_t>(runner_.Total(), 1)));
    progress_->setValue(0);
    ShowButtons();
    emit AnalysisChanged();
}

void TAnalysisPanel::Cancel()
{
    if (!running_)
        return;
    // The result is taken at once; an AnalysisEnded still in the queue then finds running_ false
    // and returns.
    runner_.Cancel();
    TakeResult();
}

void TAnalysisPanel::Clear()
{
    runner_.Cancel();
    // Lowered without taking a result, so a late AnalysisEnded cannot bring the dropped analysis
    // back.
    running_ = false;
    analysis_ = {};
    chart_->SetAnalysis(analysis_);
    progress_->setRange(0, 1);
    progress_->setValue(0);
    ShowButtons();
    emit AnalysisChanged();
}

std::vector<QString> TAnalysisPanel::Marks() const { return MoveMarkTexts(analysis_, analysis_.Moves.size()); }

std::optional<TFramedMove> TAnalysisPanel::BetterMove(std::size_t played) const
{
    return BetterMoveFrame(analysis_, played);
}

void TAnalysisPanel::SetCurrentMove(int move) { chart_->SetCurrentMove(move); }

void TAnalysisPanel::AnalysisProgressed()
{
    // Lowered before the count is read: progress made after the read can then queue another call
    // and is not lost.
    progressQueued_.store(false, std::memory_order_release);
    if (running_)
        progress_->setValue(static_cast<int>(runner_.Done()));
}

void TAnalysisPanel::AnalysisEnded()
{
    // The end of an analysis that a new one replaced, or one a cancel has taken already.
    if (!running_ || runner_.Running())
        return;
    TakeResult();
}

void TAnalysisPanel::TakeResult()
{
    running_ = false;
    analysis_ = runner_.Result();
    chart_->SetAnalysis(analysis_);
    progress_->setValue(static_cast<int>(runner_.Done()));
    ShowButtons();
    emit AnalysisChanged();
}

void TAnalysisPanel::ShowButtons()
{
    analyse_->setEnabled(!running_);
    cancel_->setEnabled(running_);
}

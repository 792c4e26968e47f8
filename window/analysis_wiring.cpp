#include "analysis_marks.h"
#include "analysis_window.h"
#include "board2d.h"
#include "move_list.h"
#include "tform1.h"

#include <game_record.h>

#include <QCoreApplication>
#include <QDate>
#include <QPushButton>
#include <QVBoxLayout>

// The analysis joined to the window: "Analyse" in the move list's room opens the chart's window and looks at
// the game on view (the open record or the game in play); its marks go into the list, a point clicked views
// that position, and the board frames the expert's better move there.
void TForm1::WireAnalysis()
{
    analysis_ = new TAnalysisWindow(Look, this);
    QWidget* area = kuvek_->MoveList()->AnalysisArea();
    auto* button = new QPushButton(QCoreApplication::translate("TAnalysisPanel", "Analyse"), area);
    button->setObjectName(QStringLiteral("ListAnalyseButton"));
    area->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    area->layout()->setContentsMargins(0, 0, 0, 0);
    area->layout()->addWidget(button);
    TAnalysisPanel* panel = analysis_->Panel();
    connect(button, &QPushButton::clicked, this, [this] { AnalyseGameOnView(); });
    connect(panel, &TAnalysisPanel::AnalyseRequested, this, [this] { AnalyseGameOnView(); });
    connect(panel, &TAnalysisPanel::AnalysisChanged, this, [this] {
        ShowAnalysisMarks();
        if (viewed_)
            ViewMove(*viewed_);
    });
    connect(panel, &TAnalysisPanel::PositionChosen, this, [this](int move) {
        if (move >= 0)
            ViewMove(static_cast<std::size_t>(move));
    });
}

TAnalysisPanel* TForm1::AnalysisPanel() const { return analysis_->Panel(); }

void TForm1::AnalyseGameOnView()
{
    analysis_->ShowBeside(*this);
    const TGameRecord game = record_ ? *record_ : RecordOfGame(*Engine, QDate::currentDate().toString(Qt::ISODate).toStdString());
    analysed_ = game.History.Entries();
    analysedRecord_ = record_.has_value();
    analysis_->Panel()->Analyse(game);
}

void TForm1::ClearAnalysis()
{
    analysed_.clear();
    analysis_->Panel()->Clear();
}

void TForm1::ShowAnalysisMarks()
{
    if (!analysis_)
        return;
    const TGameHistory& history = record_ ? record_->History : Engine->History;
    const std::vector<THistoryEntry>& entries = history.Entries();
    // Only the moves the analysed game shares with the list are marked: an undo may have taken the game elsewhere.
    std::size_t same = 0;
    if (analysedRecord_ == record_.has_value())
        while (same < entries.size() && same < analysed_.size() && entries[same] == analysed_[same])
            ++same;
    std::vector<QString> marks = MoveMarkTexts(analysis_->Panel()->Analysis(), entries.size());
    for (std::size_t k = same; k < marks.size(); ++k)
        marks[k].clear();
    kuvek_->MoveList()->SetMarks(std::move(marks));
}

std::optional<TFramedMove> TForm1::BetterMoveOnView() const
{
    if (!analysis_ || !viewed_ || analysedRecord_ != record_.has_value())
        return std::nullopt;
    const TGameHistory& history = record_ ? record_->History : Engine->History;
    // The analysis speaks of this position only when the moves up to it are those it looked at.
    const std::vector<THistoryEntry>& entries = history.Entries();
    if (*viewed_ >= entries.size() || *viewed_ >= analysed_.size() ||
        !std::equal(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(*viewed_ + 1), analysed_.begin()))
        return std::nullopt;
    return analysis_->Panel()->BetterMove(*viewed_);
}

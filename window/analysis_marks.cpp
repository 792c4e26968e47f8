/*
 * Turns the expert's marks into texts for the move list and a frame for the board.
 * TMoveAnalysis::Move counts from 0 here, unlike the chart's numbers.
 */
#include "analysis_marks.h"

#include <notation.h>

#include <QCoreApplication>

QString MoveMarkText(const TMoveAnalysis& move)
{
    if (move.Mark == TMoveMark::None)
        return {};
    const TRootMove& b = move.Best;
    const QString better = QCoreApplication::translate("TAnalysisMarks", "better: %1")
                               .arg(QString::fromStdString(FormatMove(b.Col, b.Row, b.DX, b.DY)));
    return QString::fromLatin1(MarkText(move.Mark)) + QLatin1Char(' ') + better;
}

std::vector<QString> MoveMarkTexts(const TGameAnalysis& analysis, std::size_t moves)
{
    std::vector<QString> texts(moves);
    for (const TMoveAnalysis& m : analysis.Moves)
        if (m.Move < moves)
            texts[m.Move] = MoveMarkText(m);
    return texts;
}

// After 3 played moves the entry with Move == 3, the fourth move, is the one made from this
// position. The frame's target is the start plus the step: column 3 with DX 1 ends in column 4.
std::optional<TFramedMove> BetterMoveFrame(const TGameAnalysis& analysis, std::size_t played)
{
    for (const TMoveAnalysis& m : analysis.Moves)
        if (m.Move == played) {
            if (m.Mark == TMoveMark::None)
                return std::nullopt;
            const TRootMove& b = m.Best;
            return TFramedMove{b.Col, b.Row, b.Col + b.DX, b.Row + b.DY, m.Player};
        }
    return std::nullopt;
}

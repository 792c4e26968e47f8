/*
 * Turns an analysed game into standings and paints them as one line a player over the move
 * numbers. SetAnalysis fills standings_, where entry k - 1 belongs to move k, and drawn_, which
 * picks the players that get a line. Painting and the click search both place points through
 * PointAt, so what is seen and what can be hit agree. A click only emits PointClicked; the marker
 * moves through SetCurrentMove alone.
 */
#include "analysis_chart.h"

#include "cell_painter.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

// With 40 chips and a value of 10 (25 own against 15) this gives 0.5 + 10 / 80 = 0.625, which is
// 25 / 40. The win bounds come first, as such values are no chip difference.
double ValueStanding(int value, int chips)
{
    if (value >= AnalysisWinValue)
        return 1.0;
    if (value <= -AnalysisWinValue)
        return 0.0;
    if (chips <= 0)
        return 0.5;
    return std::clamp(0.5 + value / (2.0 * chips), 0.0, 1.0);
}

TStandings StandingsAfter(const TMoveAnalysis& move)
{
    TStandings s = move.Share;
    const int mover = move.Player;
    // The range check also guards the index below: entry 0 belongs to no player.
    if (!move.HasPlayedValue || mover < 1 || mover > MaxPlayers)
        return s;
    s[mover] = ValueStanding(move.PlayedValue, move.Chips);
    // `other` ends as the last player with chips who is not the mover, so it means something only
    // when exactly two are left. A mover at 0.625 then leaves him 0.375.
    int left = 0, other = 0;
    for (int p = 1; p <= MaxPlayers; ++p)
        if (move.Share[p] > 0) {
            ++left;
            if (p != mover)
                other = p;
        }
    // Two players' values are one number seen from either side.
    if (left == 2 && other != 0)
        s[other] = 1.0 - s[mover];
    return s;
}

TAnalysisChart::TAnalysisChart(const TPlayerLook& look, QWidget* parent) : QWidget(parent), look_(look)
{
    setObjectName(QStringLiteral("AnalysisChart"));
}

void TAnalysisChart::SetAnalysis(const TGameAnalysis& analysis)
{
    standings_.clear();
    drawn_.fill(false);
    for (const TMoveAnalysis& m : analysis.Moves) {
        standings_.push_back(StandingsAfter(m));
        for (int p = 1; p <= MaxPlayers; ++p)
            drawn_[p] = drawn_[p] || m.Share[p] > 0;
    }
    update();
}

void TAnalysisChart::SetCurrentMove(int move)
{
    // A move past the end is kept as it is; painting skips it until the standings reach that far.
    move = std::max(move, 0);
    if (move == current_)
        return;
    current_ = move;
    update();
}

// Every measure follows the widget's height, which the window scales with the rest.
int TAnalysisChart::LineWidth() const { return std::max(2, height() / 80); }

int TAnalysisChart::PointRadius() const { return LineWidth() + 1; }

QRect TAnalysisChart::PlotArea() const
{
    // The margin holds half a point's square and the frame around it. At height 240 the line is 3
    // wide, the radius 4 and the margin 6 + 4 + 1 = 11.
    const int margin = std::max(2, height() / 40) + PointRadius() + 1;
    const int labels = fontMetrics().height();
    return QRect(QPoint(margin, margin), QPoint(width() - 1 - margin, height() - 1 - margin - labels));
}

QPoint TAnalysisChart::PointAt(int move, double standing) const
{
    const QRect area = PlotArea();
    const int n = Moves();
    // A single move sits in the middle, which also avoids dividing by n - 1 = 0. In an area 101
    // wide with 5 moves, move 2 lies 25 pixels from the left.
    const int x = n <= 1 ? area.center().x()
                         : area.left() + static_cast<int>(std::lround(double(move - 1) * (area.width() - 1) / (n - 1)));
    const int y = area.top() + static_cast<int>(std::lround((1.0 - std::clamp(standing, 0.0, 1.0)) * (area.height() - 1)));
    return {x, y};
}

void TAnalysisChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), RgbColor(White));
    const QRect area = PlotArea();
    if (area.width() < 2 || area.height() < 2)
        return;
    const int lw = LineWidth(), r = PointRadius();
    const QRect frame = area.adjusted(-r - 1, -r - 1, r + 1, r + 1);
    painter.setPen(QPen(RgbColor(Silver), 1, Qt::DashLine));
    painter.drawLine(frame.left(), (area.top() + area.bottom()) / 2, frame.right(), (area.top() + area.bottom()) / 2);
    painter.setPen(QPen(RgbColor(Grey), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    const int n = Moves();
    if (n == 0)
        return;

    // Drawn before the players' lines so that they stay visible on top of the marker.
    if (current_ >= 1 && current_ <= n) {
        const int x = PointAt(current_, 0).x();
        painter.fillRect(QRect(x - lw / 2, frame.top() + 1, lw, frame.height() - 2), RgbColor(Grey));
    }

    // Move numbers at a step that leaves room between them.
    painter.setPen(RgbColor(Black));
    const int labelWidth = fontMetrics().horizontalAdvance(QString::number(n)) + fontMetrics().averageCharWidth();
    const double spacing = n <= 1 ? area.width() : double(area.width() - 1) / (n - 1);
    int step = 1;
    // The first step whose labels fit wins: at 5 pixels a move and labels 22 wide, 1 and 2 give 5
    // and 10, and 5 gives 25.
    for (const int s : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        step = s;
        if (s * spacing >= labelWidth)
            break;
    }
    const int labelTop = frame.bottom() + 1;
    for (int k = 1; k <= n; ++k) {
        if (k != 1 && k % step != 0)
            continue;
        // Number 1 is off the step's grid and may crowd the next label: with the step 5 above, 4 *
        // 5 = 20 is less than 22, so it is left out.
        if (k == 1 && step > 1 && (step - 1) * spacing < labelWidth)
            continue;
        const int x = PointAt(k, 0).x();
        painter.drawText(QRect(x - labelWidth, labelTop, 2 * labelWidth, height() - labelTop), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(k));
    }

    for (int p = 1; p <= MaxPlayers; ++p) {
        if (!drawn_[p])
            continue;
        const QColor colour = RgbColor(look_.Colors[p]);
        painter.setPen(QPen(colour, lw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // Segments need two moves; a game of one move shows only its square from the loop below.
        for (int k = 2; k <= n; ++k)
            painter.drawLine(PointAt(k - 1, standings_[k - 2][p]), PointAt(k, standings_[k - 1][p]));
        for (int k = 1; k <= n; ++k) {
            const QPoint at = PointAt(k, standings_[k - 1][p]);
            painter.fillRect(QRect(at.x() - r, at.y() - r, 2 * r + 1, 2 * r + 1), colour);
        }
    }
}

void TAnalysisChart::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int reach = std::max(3 * PointRadius(), 8);
    int best = 0;
    long bestDistance = long(reach) * reach;
    for (int k = 1; k <= Moves(); ++k)
        for (int p = 1; p <= MaxPlayers; ++p) {
            if (!drawn_[p])
                continue;
            const QPoint d = PointAt(k, standings_[k - 1][p]) - at;
            const long distance = long(d.x()) * d.x() + long(d.y()) * d.y();
            // Squared distances spare the root. Equality counts, so a point exactly at the reach
            // is hit, and of points equally near the later move wins.
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = k;
            }
        }
    if (best > 0)
        emit PointClicked(best);
    QWidget::mousePressEvent(event);
}

#pragma once
#include "player_look.h"

#include <game_analysis.h>

#include <QWidget>

#include <array>
#include <vector>

// A player's standing after a move, 0 (nothing) to 1 (everything), indexed 1..4.
using TStandings = std::array<double, MaxPlayers + 1>;

// The expert's value as a chip share: the player's own chips less all the others' over the chips on the board
// makes -1..1, which is 0..1 here, so that an unchanged board gives his chip share itself. A win the search sees
// coming is 1, a loss 0.
double ValueStanding(int value, int chips);

// Where the expert valued the move (its value kept is known), the player who moved stands by that value, and with
// two players left his opponent by the rest of it; every other player, and everyone after a move the analysis did
// not reach, stands by his chip share.
TStandings StandingsAfter(const TMoveAnalysis& move);

// The players' standings after every move of an analysed game, a line each in the player's colour over the move
// numbers, the move shown marked. Moves are numbered from 1: move k is the position after the k-th move.
class TAnalysisChart : public QWidget {
    Q_OBJECT
public:
    explicit TAnalysisChart(const TPlayerLook& look, QWidget* parent = nullptr);

    void SetAnalysis(const TGameAnalysis& analysis);
    // 0 marks none (the start position or no game), nor does a move the analysis does not hold (the game went on).
    void SetCurrentMove(int move);
    int CurrentMove() const { return current_; }
    int Moves() const { return static_cast<int>(standings_.size()); }
    // The players with chips after some move: those that have a line.
    const std::array<bool, MaxPlayers + 1>& Drawn() const { return drawn_; }
    const std::vector<TStandings>& Standings() const { return standings_; }

    // The room of the lines: a standing of 1 on its top row, 0 on its bottom row, move 1 on its left edge and the
    // last move on its right edge.
    QRect PlotArea() const;
    QPoint PointAt(int move, double standing) const;

signals:
    void PointClicked(int move);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int LineWidth() const;
    int PointRadius() const;

    const TPlayerLook& look_;
    std::vector<TStandings> standings_;
    std::array<bool, MaxPlayers + 1> drawn_{};
    int current_ = 0;
};

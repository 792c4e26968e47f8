#pragma once
#include "player_look.h"

#include <tgkuvek.h>

#include <array>
#include <cstdint>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class TBevel;
class TGauge;
class TImage;
class TShape;

// The controls of the "Kuvek" tab the flat board draws on.
struct TKuvekTabControls {
    TImage* Image1 = nullptr;
    TBevel* Bevel1 = nullptr;
    TGauge* Gauge1 = nullptr;
    TShape* Shape1 = nullptr;
    QLineEdit* edit3 = nullptr;
    QGroupBox* scrbox = nullptr;
    std::array<QLabel*, MaxPlayers + 1> ScoreLabels{}; // 1..4
    std::array<QLineEdit*, MaxPlayers + 1> ScoreEdits{};
    std::array<QLineEdit*, MaxPlayers + 1> WonEdits{};
};

// The colour the indicator shows for a drawn game: nobody's, the silver of an empty cell.
inline constexpr std::uint32_t DrawIndicatorColor = 0xC0C0C0;

// The flat board: turns the engine's events into drawing on the "Kuvek" tab.
class TBoard2D {
public:
    TBoard2D(const TGkuvek& engine, const TPlayerLook& look, const std::uint8_t& cellSize, TKuvekTabControls controls);

    void Redraw2D(TGkuvek* sender);
    void Select2D(int col, int row, TGkuvek* sender);
    void Move2D(std::unique_ptr<TMoveRecord> move);
    void Clear2D(TGkuvek* sender);
    void Turn2D(TGkuvek* sender);
    void Progress2D(TGkuvek* sender);
    void Winner2D(int winner, int unused, TGkuvek* sender);
    void Status2D(TGkuvek* sender);
    void Score2D(TGkuvek* sender);
    void ShowMatchesWon();

    void DrawCell2D(int col, int row);
    void DrawChip2D(int col, int row, std::uint32_t colour, bool raised);

private:
    const TGkuvek& engine_;
    const TPlayerLook& look_;
    const std::uint8_t& cellSize_;
    TKuvekTabControls c_;
};

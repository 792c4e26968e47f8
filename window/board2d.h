#pragma once
#include "player_look.h"

#include <tgkuvek.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class TBevel;
class TGauge;
class TBoardLabels;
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

// Two cells of the board framed in a player's colour: a move that was made or one that is suggested.
struct TFramedMove {
    int FromCol = 0, FromRow = 0, ToCol = 0, ToRow = 0;
    std::uint8_t Player = 0;
    bool operator==(const TFramedMove&) const = default;
};

// The flat board: turns the engine's events into drawing on the "Kuvek" tab. With `showLastMove` the two cells
// of the last move carried out are framed in the mover's colour until the next one.
class TBoard2D {
public:
    TBoard2D(const TGkuvek& engine, const TPlayerLook& look, int& cellSize, const bool& showLastMove,
             TKuvekTabControls controls);

    // Fits the cells of a field to the board's room (PlaceBoard), with the coordinates around it when they are on.
    void PlaceField(int width, int height);
    // Draws the cells and chips of a field, the game's or a position looked at.
    void DrawField(int width, int height, const TBoard& exists, const TBoard& owner);
    // Fits the cells to the board's room (PlaceField) and draws the whole field.
    void Redraw2D(TGkuvek* sender);
    // The room changed: what the board shows is drawn again at the new cell size, the chip taken still raised.
    void Refit();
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

    // The last move as the board will frame it (an undo sets the one before the position it restores).
    const std::optional<TFramedMove>& LastMove() const { return last_; }
    void SetLastMove(const std::optional<TFramedMove>& move);
    // A suggested move, framed until the next redraw of the board.
    void ShowHint(const TFramedMove& move);
    // The expert's better move in the position shown, framed apart from the players' frames at every redraw until
    // it is taken away or the board is cleared.
    void ShowBetterMove(const std::optional<TFramedMove>& move);
    const std::optional<TFramedMove>& BetterMove() const { return better_; }
    // Draws that frame over what the board shows: Redraw2D does, and so may whatever draws another position.
    void FrameBetterMove();

private:
    bool CellShown(int c, int r) const;
    void FrameMove(const TFramedMove& move);
    // The move last made or shown, beside the engine's status (move_note.h); the line is written only when it changes.
    void ShowMoveNote();

    const TGkuvek& engine_;
    const TPlayerLook& look_;
    int& cellSize_;
    const bool& showLastMove_;
    TKuvekTabControls c_;
    std::optional<TFramedMove> last_;
    // A computer's move announced and not yet carried out: it becomes the last move when the board changes.
    std::optional<TFramedMove> announced_;
    std::optional<TFramedMove> better_;
    // The board shows a field (not cleared since it was drawn).
    bool shown_ = false;
    // "Coordinates" around the image, shown while it shows a field.
    TBoardLabels* labels_ = nullptr;
    QString note_;
    // What the line says beside the note (the engine's status, or a note of the window such as a kept game's
    // trouble), and the whole line as this board last wrote it.
    QString base_;
    QString line_;
};

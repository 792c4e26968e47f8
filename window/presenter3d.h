#pragma once
#include <vector>

struct TBoard;

// A cell of the 3D board where it shows on the screen (global pixels).
struct TScreenCell {
    int Column = 1;
    int Row = 1;
    int X = 0;
    int Y = 0;
};

// What the window sets of the 3D view; the presentation is handed a new value whenever one changes.
struct T3DOptions {
    bool SoundsOn = true;
    int SphereQuality = 10;
    // The 3D boxes of "Settings", as they are checked now.
    bool Transparency = false;
    bool Stars = true;
    bool Comets = true;
    bool Textures = true;
    bool Scrolling = false;
    bool Mipmapping = false;
    bool GridPointer = false;
    bool Symbols = false;
    // "Coordinates": the 3D board's edges name its columns and rows.
    bool Coordinates = true;
    // "autorun": the demo plays on "3D Lines".
    bool Autorun = false;
    bool operator==(const T3DOptions&) const = default;
};

// What the window asks of the 3D presentation. The window knows it only through this
// interface; the application attaches one (TForm1::Attach3D), and without one the 3D tabs
// show a blank panel and the engine's events go nowhere while they are active.
class T3DPresenter {
public:
    virtual ~T3DPresenter() = default;
    // The "3D Kuvek" tab became active: the engine is stopped; bind its events to the 3D view.
    virtual void Bind3D() = 0;
    // The "3D Lines" tab became active (the engine is bound to the flat board).
    virtual void Enter3DLines() = 0;
    // One tick of the window timer: draws a frame when the 3D view may draw.
    virtual void TimerTick() = 0;
    // "Stop the game", the 3D "New game" and any tab change: the next rebuild shows the board, not the logo.
    virtual void LeaveLogo() = 0;
    // The window is going: free the scene while the panel and the Lines game still exist.
    virtual void Shutdown() = 0;
    // A suggested move on the 3D board: both cells pulse in the player's colour until the next click.
    virtual void ShowHint(int fromCol, int fromRow, int toCol, int toRow, int player) = 0;
    virtual void DropHint() = 0;
    // "sounds" or the quality of the balls changed.
    virtual void SetOptions(const T3DOptions& options) = 0;
    // An undo or redo comes while the board shows a move: what it still had to show goes, the scene is made anew
    // from the game as it stands, and the engine's turn goes on.
    virtual void EndShow() = 0;
    // A position looked back at (the chips of `owners`) instead of the game's; none: the game's again.
    virtual void ShowViewed(const TBoard* owners) { (void)owners; }
    // Where the cells of the 3D board show while it is shown and still (for the board dump); none otherwise.
    virtual std::vector<TScreenCell> ScreenCells() { return {}; }
};

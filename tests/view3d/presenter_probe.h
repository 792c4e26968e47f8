#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TForm1;
class T3DPresenter;

// The 3D presenter as the window tests see it. The window's painter and the scene library
// both name a colour Black, so the two are never included together: the probe stands between.
std::unique_ptr<T3DPresenter> MakePresenter(TForm1& form);
// Starts the scene library and gives the form a presenter of its own; the form owns it.
T3DPresenter* AttachPresenter(TForm1& form);

struct ViewFlags {
    bool ClicksAllowed, SceneBusy, TimerRedraw;
};
ViewFlags FlagsOf(T3DPresenter& presenter);
// The 3D boxes of "Settings" as the presentation sees them.
struct BoxesSeen {
    bool Transparency, Stars, Comets, Textures, Scrolling, GridPointer, Symbols;
    bool operator==(const BoxesSeen&) const = default;
};
BoxesSeen BoxesOf(T3DPresenter& presenter);
// The quality of the balls the presentation builds them with.
int SphereQualityOf(const T3DPresenter& presenter);
// SceneRoot has a child with this id.
bool SceneHas(T3DPresenter& presenter, int id);
// The hint pulses on the cubes of its cells.
bool HintShown(T3DPresenter& presenter);
int ChipIdOf(int column, int row);
void StartScene();
// Where the centre of the chip or ball on (column, row) shows on the panel, in the panel's logical
// pixels from its top-left corner: projected through GL's own matrices, built as the frame builds
// them (the scene root's pose, the drag rotation while it is on, the chip's position).
struct PanelPoint {
    int X, Y;
};
PanelPoint ProjectedChip(T3DPresenter& presenter, int column, int row);
// The pulsing cell: column and row, 0 beside the board.
PanelPoint PickedCell(T3DPresenter& presenter);
// The drag rotation about y now applied.
float ViewAngleY(T3DPresenter& presenter);
// The scene's time is *days from now on, moved by the test.
void DriveClock(T3DPresenter& presenter, const double* days);
// What the board material of the scene looks like: its colours, whether it applies them, and its image; empty
// without a board.
struct BoardSeen {
    std::vector<float> Colours;
    std::vector<std::uint8_t> Pixels;
    // Whether the material applies its colours at all, and which of them.
    bool SetsColours = false;
    std::uint8_t ColorMode = 0;
    bool operator==(const BoardSeen&) const = default;
};
BoardSeen BoardLookShown(T3DPresenter& presenter);
// The engine's turn is held by the board while it shows a move.
bool BoardHoldsTheTurn(T3DPresenter& presenter);
// What the view is doing, for a test's message.
std::string ViewState(T3DPresenter& presenter);
// The words of a finished game are on the scene.
bool WordsShown(T3DPresenter& presenter);

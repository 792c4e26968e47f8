#pragma once
#include "picking.h"

#include <tglobj.h>

#include <array>
#include <functional>
#include <optional>

class T3DView;

// A rotation and translation as glTranslate then glRotate x, y, z compose them (a scene object's
// pose), column-major like GL's matrices.
struct TRigid {
    std::array<double, 9> R{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<double, 3> T{0, 0, 0};

    static TRigid Of(const tglpose& pose);
    static TRigid Shift(double x, double y, double z);
    // This one applied after `inner`: a point p goes to this(inner(p)).
    TRigid operator*(const TRigid& inner) const;
    std::array<double, 3> Point(const std::array<double, 3>& p) const;
    std::array<double, 3> Direction(const std::array<double, 3>& d) const;
    TRigid Inverse() const;
};

// A half line: From + t Dir for t >= 0.
struct TRay {
    std::array<double, 3> From{0, 0, 0};
    std::array<double, 3> Dir{0, 0, -1};
};

// The ray from the eye through the panel point (x, y) (logical pixels, top-left origin) of a panel of
// width x height under gluPerspective(fovY, aspect, ...): in eye coordinates.
TRay EyeRay(double fovY, double aspect, int width, int height, int x, int y);

// A chip or ball: its centre in the board's coordinates and its radius.
struct TBall {
    std::array<double, 3> Centre{};
    double Radius = 0;
};

// The cell whose cube (taken one cell pitch wide, so the gaps between cubes belong to a cell) or
// chip the ray meets first, the ray given in the board's own coordinates of a columns x rows board
// laid out as the 3D views lay it; `exists` says which cells have a cube (holes have none), `chip`
// gives the chip or ball on a cell. None when the ray passes beside the board.
std::optional<TPanelCell> CellOnRay(const TRay& ray, int columns, int rows,
                                    const std::function<bool(int column, int row)>& exists,
                                    const std::function<std::optional<TBall>(int column, int row)>& chip = {});

// Where the mouse points on a 3D board through the transforms the next frame draws with: the scroll
// shift, the scene root's pose (the drag rotation while it is on) and the board's pose.
struct TRayPick {
    std::optional<TPanelCell> Cell;
    // Where the arrow goes, in the scene root's coordinates: over the cell's centre, or where the
    // ray meets the board's plane beside the board; none when the ray never meets it.
    std::optional<std::array<double, 2>> Arrow;
};
TRayPick PickThroughView(T3DView& view, int columns, int rows, int x, int y);

// The transform from board coordinates to eye coordinates for the next frame; the board's pose
// taken as the identity when the scene has no board.
TRigid BoardToEye(T3DView& view);

// The cell a click at (x, y) acts on: the rectangle grid of the panel with the grid pointer,
// else the cell under the mouse through the projection (none beside the board).
std::optional<TPanelCell> PointerCell(T3DView& view, int columns, int rows, int x, int y);

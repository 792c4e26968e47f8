/*
 * Finds the board cell under a panel point by casting a ray through the same transforms that draw
 * the scene. The poses are composed from board to eye, and the inverse carries the ray into board
 * coordinates, where cubes are axis-aligned boxes and chips are spheres. The nearest hit gives the
 * cell, and the cell or the board's plane gives the arrow's place. While the host scrolls, the
 * order turns round: the arrow is placed first and the ray runs through it. Nothing is cached, so
 * each call reads the view's current poses.
 */
#include "ray_picking.h"

#include "cells3d.h"
#include "scene_ids.h"
#include "view3d.h"

#include <shapes.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Pi = 3.14159265358979323846;
// The cube of a cell: size 0.9 about z 0.
constexpr double CubeHalf = 0.45;

// glRotate about one axis (0 x, 1 y, 2 z) by `degrees`, column-major.
TRigid Turn(int axis, double degrees)
{
    TRigid m;
    if (degrees == 0)
        return m;
    const double a = degrees * Pi / 180, c = std::cos(a), s = std::sin(a);
    // Taking the other two axes in cyclic order keeps the turn's sign right for all three. For
    // axis 2, i is 0 and j is 1, so 90 degrees sends (1, 0, 0) to (0, 1, 0); for axis 1, i is 2
    // and j is 0.
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    // Column i goes to (c, s) in the i-j plane, column j to (-s, c).
    m.R[static_cast<std::size_t>(i * 3 + i)] = c;
    m.R[static_cast<std::size_t>(i * 3 + j)] = s;
    m.R[static_cast<std::size_t>(j * 3 + i)] = -s;
    m.R[static_cast<std::size_t>(j * 3 + j)] = c;
    return m;
}

// The slab test of an axis-aligned box: the entry distance, or none.
std::optional<double> Entry(const TRay& ray, const std::array<double, 3>& low, const std::array<double, 3>& high)
{
    // Starting near at 0 rejects boxes behind the ray and gives 0 when it starts inside one.
    // Distances are multiples of Dir, which need not have length 1.
    double near = 0, far = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < 3; ++k) {
        const double d = ray.Dir[k], o = ray.From[k];
        // A ray parallel to this pair of faces would divide by nearly zero; it either stays
        // between them all the way or misses the box.
        if (std::abs(d) < 1e-12) {
            if (o < low[k] || o > high[k])
                return std::nullopt;
            continue;
        }
        double t0 = (low[k] - o) / d, t1 = (high[k] - o) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far)
            return std::nullopt;
    }
    return near;
}

// Solves |o + t Dir| = Radius for the smaller t. From (0, 0, 5) along (0, 0, -1) to a ball of
// radius 1 at the origin, od is -5, oo is 25 and disc is 1, so t is 4.
std::optional<double> SphereEntry(const TRay& ray, const TBall& ball)
{
    std::array<double, 3> o{};
    double dd = 0, od = 0, oo = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        o[k] = ray.From[k] - ball.Centre[k];
        dd += ray.Dir[k] * ray.Dir[k];
        od += o[k] * ray.Dir[k];
        oo += o[k] * o[k];
    }
    const double disc = od * od - dd * (oo - ball.Radius * ball.Radius);
    if (dd <= 0 || disc < 0)
        return std::nullopt;
    const double t = (-od - std::sqrt(disc)) / dd;
    if (t >= 0)
        return t;
    // From inside the ball.
    return (-od + std::sqrt(disc)) / dd >= 0 ? std::optional<double>(0.0) : std::nullopt;
}

// Where the ray meets z = height, if ahead.
std::optional<std::array<double, 3>> OnPlane(const TRay& ray, double height)
{
    // A ray parallel to the plane has no single meeting point.
    if (std::abs(ray.Dir[2]) < 1e-12)
        return std::nullopt;
    const double t = (height - ray.From[2]) / ray.Dir[2];
    if (t < 0)
        return std::nullopt;
    return std::array<double, 3>{ray.From[0] + t * ray.Dir[0], ray.From[1] + t * ray.Dir[1], height};
}

tglpose RootPose(T3DView& view)
{
    tglpose pose = view.SceneRoot ? view.SceneRoot->Pose() : tglpose{};
    // The frame sets the drag rotation before it draws.
    if (view.RotationOn && view.SceneRoot) {
        pose[3] = view.ViewAngleX;
        pose[4] = view.ViewAngleY;
        pose[5] = view.ViewAngleZ;
    }
    return pose;
}

TRigid ScrollShift(T3DView& view, double arrowX, double arrowY)
{
    // Moves the scene opposite to the arrow, which is what makes it follow the pointer.
    return view.Host.Scrolling() ? TRigid::Shift(-arrowX, -arrowY, view.ScrollDepth) : TRigid{};
}

TRigid BoardPose(T3DView& view) { return view.BoardRoot ? TRigid::Of(view.BoardRoot->Pose()) : TRigid{}; }

std::function<bool(int, int)> HasCube(T3DView& view)
{
    return [&view](int c, int r) { return FindSafe(view.BoardRoot, CubeId(c, r)) != nullptr; };
}

// The chips are children of the scene root: their centres go into the board's coordinates.
std::function<std::optional<TBall>(int, int)> ChipOn(T3DView& view, const TRigid& rootToBoard)
{
    // The transform is copied into the lambda because callers pass a temporary; the view is held
    // by reference and must outlive the lambda. Hidden chips are skipped, so the ray can reach the
    // cube behind them.
    return [&view, rootToBoard](int c, int r) -> std::optional<TBall> {
        const auto* chip = dynamic_cast<const tglsphere*>(FindSafe(view.SceneRoot.get(), ChipId(c, r)));
        if (!chip || !chip->Visible)
            return std::nullopt;
        return TBall{rootToBoard.Point({chip->X, chip->Y, chip->Z}), static_cast<double>(chip->Size)};
    };
}

} // namespace

TRigid TRigid::Of(const tglpose& pose)
{
    // The rightmost factor acts on a point first: the turn about z, then y, then x, and the shift
    // last. Another order gives a different pose as soon as two angles are non-zero.
    return Shift(pose[0], pose[1], pose[2]) * Turn(0, pose[3]) * Turn(1, pose[4]) * Turn(2, pose[5]);
}

TRigid TRigid::Shift(double x, double y, double z)
{
    TRigid m;
    m.T = {x, y, z};
    return m;
}

TRigid TRigid::operator*(const TRigid& inner) const
{
    TRigid m;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += R[static_cast<std::size_t>(k * 3 + r)] * inner.R[static_cast<std::size_t>(c * 3 + k)];
            m.R[static_cast<std::size_t>(c * 3 + r)] = sum;
        }
    // The inner translation is itself turned and shifted by this transform.
    m.T = Point(inner.T);
    return m;
}

std::array<double, 3> TRigid::Direction(const std::array<double, 3>& d) const
{
    // The translation is left out, since a direction has no position.
    std::array<double, 3> out{};
    for (std::size_t r = 0; r < 3; ++r)
        out[r] = R[r] * d[0] + R[3 + r] * d[1] + R[6 + r] * d[2];
    return out;
}

std::array<double, 3> TRigid::Point(const std::array<double, 3>& p) const
{
    std::array<double, 3> out = Direction(p);
    for (std::size_t r = 0; r < 3; ++r)
        out[r] += T[r];
    return out;
}

TRigid TRigid::Inverse() const
{
    // The transpose undoes R only because R is a pure rotation; a scale in it would break this.
    // The translation is then turned back and negated, so a plain shift by (2, 0, 0) becomes (-2,
    // 0, 0).
    TRigid m;
    for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t r = 0; r < 3; ++r)
            m.R[c * 3 + r] = R[r * 3 + c];
    const std::array<double, 3> t = m.Direction(T);
    m.T = {-t[0], -t[1], -t[2]};
    return m;
}

TRay EyeRay(double fovY, double aspect, int width, int height, int x, int y)
{
    const double w = std::max(1, width), h = std::max(1, height);
    // The centre of the pixel, as the rasteriser samples it.
    const double nx = 2 * (x + 0.5) / w - 1, ny = 1 - 2 * (y + 0.5) / h;
    // Pi / 360 both halves the angle and turns it into radians: a field of view of 90 gives f = 1.
    // With Dir's z at -1, t equals the depth in front of the eye.
    const double f = std::tan(fovY * Pi / 360);
    return {{0, 0, 0}, {nx * f * aspect, ny * f, -1}};
}

std::optional<TPanelCell> CellOnRay(const TRay& ray, int columns, int rows,
                                    const std::function<bool(int, int)>& exists,
                                    const std::function<std::optional<TBall>(int, int)>& chip)
{
    std::optional<TPanelCell> best;
    double nearest = std::numeric_limits<double>::infinity();
    // Boxes and balls are measured along the same Dir, so their t values compare directly. The
    // strict test lets the first candidate win a tie, and a cell's chip is offered before its
    // cube.
    const auto take = [&](std::optional<double> t, int c, int r) {
        if (t && *t < nearest) {
            nearest = *t;
            best = TPanelCell{c, r};
        }
    };
    for (int c = 1; c <= columns; ++c)
        for (int r = 1; r <= rows; ++r) {
            // Tested before the cube check, so a chip can be hit even on a cell without a cube.
            if (chip)
                if (const std::optional<TBall> ball = chip(c, r))
                    take(SphereEntry(ray, *ball), c, r);
            if (!exists(c, r))
                continue;
            // On a board 11 wide, column 1 is centred at -4.95 and its box runs from -5.45 to
            // -4.45, where column 2's begins.
            const double x = CellX(c, columns), y = CellY(r, rows);
            take(Entry(ray, {x - 0.5, y - 0.5, -CubeHalf}, {x + 0.5, y + 0.5, CubeHalf}), c, r);
        }
    return best;
}

TRigid BoardToEye(T3DView& view)
{
    const tglobj* arrow = FindSafe(view.SceneRoot.get(), ArrowId);
    // Without an arrow the shift is taken from the centre, 0, 0.
    const double ax = arrow ? arrow->X : 0, ay = arrow ? arrow->Y : 0;
    return ScrollShift(view, ax, ay) * TRigid::Of(RootPose(view)) * BoardPose(view);
}

TRayPick PickThroughView(T3DView& view, int columns, int rows, int x, int y)
{
    const int w = view.Host.PanelWidth(), h = view.Host.PanelHeight();
    const double aspect = static_cast<double>(std::max(1, view.Host.ClientWidth())) / std::max(1, view.Host.ClientHeight());
    const TRigid rootPose = TRigid::Of(RootPose(view));
    const TRigid board = BoardPose(view);
    TRayPick pick;
    if (view.Host.Scrolling()) {
        // The scene follows the arrow, so the arrow follows the mouse over the panel as it always did,
        // and the cell is the one it points at: the sight line from the eye through the arrow.
        const TArrowSpot spot = ArrowSpot(w, h, columns, rows, x, y);
        pick.Arrow = std::array<double, 2>{spot.X, spot.Y};
        // The shift must use the new spot, not the arrow's present place, because the next frame
        // is drawn with the arrow already moved.
        const TRigid eyeToBoard = (ScrollShift(view, spot.X, spot.Y) * rootPose * board).Inverse();
        const std::array<double, 3> eye = eyeToBoard.Point({0, 0, 0});
        // The tip is given in the root's coordinates, so only the board's own pose is undone. The
        // ray reaches it at t = 1 and goes on to the board beyond.
        const std::array<double, 3> tip = board.Inverse().Point({spot.X, spot.Y, 2});
        pick.Cell = CellOnRay({eye, {tip[0] - eye[0], tip[1] - eye[1], tip[2] - eye[2]}}, columns, rows, HasCube(view),
                              ChipOn(view, board.Inverse()));
        return pick;
    }
    const TRay eye = EyeRay(ViewFieldOfView, aspect, w, h, x, y);
    // No scroll shift is needed here, as this path runs only when the host is not scrolling.
    const TRigid eyeToBoard = (rootPose * board).Inverse();
    const TRay ray{eyeToBoard.Point(eye.From), eyeToBoard.Direction(eye.Dir)};
    pick.Cell = CellOnRay(ray, columns, rows, HasCube(view), ChipOn(view, board.Inverse()));
    std::optional<std::array<double, 3>> spot;
    if (pick.Cell)
        spot = std::array<double, 3>{CellX(pick.Cell->Column, columns), CellY(pick.Cell->Row, rows), 0};
    else
        spot = OnPlane(ray, 0);
    if (spot) {
        // The spot was found in board coordinates, while the arrow needs the root's.
        const std::array<double, 3> inRoot = board.Point(*spot);
        pick.Arrow = std::array<double, 2>{inRoot[0], inRoot[1]};
    }
    return pick;
}

std::optional<TPanelCell> PointerCell(T3DView& view, int columns, int rows, int x, int y)
{
    // ClickCell holds outside points to the nearest cell, so this branch returns a cell for every
    // point.
    if (view.GridPointer)
        return ClickCell(view.Host.PanelWidth(), view.Host.PanelHeight(), columns, rows, x, y);
    return PickThroughView(view, columns, rows, x, y).Cell;
}

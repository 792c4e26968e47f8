/*
 * Carries a ball that already stands under its destination's id along the numbered path in the
 * game's PathMap. The constructor starts the first hop; from then on Render turns elapsed
 * SceneTime into a hop number, and when that number grows it sets the ball on the matching cell
 * and starts the next hop. At the path's end Land sends the ball down to rest and the jumper dies.
 * PathMap is read again for later hops, so it has to stay unchanged during the flight.
 */
#include "tglballjumper.h"

#include "lines_scene.h"
#include "movers.h"
#include "scene_error.h"

#include <algorithm>

namespace {

constexpr GLfloat FirstArc = 0.4f;
constexpr GLfloat LaterArc = 0.2f;
constexpr GLfloat SettleDepth = BallFlightZ - BallRestZ;
// Far beyond any path: a clock that jumped or went back lands the ball at once.
constexpr double LatestStep = 100;

} // namespace

tglBallJumper::tglBallJumper(std::int16_t id, tglobj* root, tgLines* game, int fromX, int fromY, int toX, int toY,
                             double stepTime)
    : tglobj(id, 0, 0, 0),
      StepTime(stepTime),
      PathLength(static_cast<std::uint8_t>(std::max<int>(game->PathMap(toX, toY), 0))),
      CurX(static_cast<std::int8_t>(fromX)),
      CurY(static_cast<std::int8_t>(fromY)),
      ToX(static_cast<std::int8_t>(toX)),
      ToY(static_cast<std::int8_t>(toY)),
      Game(game)
{
    Ball = FindSafe(root, LinesBallId(toX, toY));
    if (!Ball)
        throw SceneError("NIL in getfid");
    const auto [nx, ny] = NextPathCell(fromX, fromY);
    // Linked, never drawn from here: the link goes when the ball does, so the jumper can tell.
    AddLinked(Ball);
    StartHop(static_cast<GLfloat>(nx - fromX), static_cast<GLfloat>(ny - fromY), 0, FirstArc);
    JumpStart = SceneTime;
}

std::pair<int, int> tglBallJumper::NextPathCell(int x, int y) const
{
    // The source holds 0 and each number from 1 to the destination's stands on one cell, so at
    // most one neighbour matches. Higher numbers may remain on the map, so this must not be asked
    // of the destination; Render lands first.
    const int next = Game->PathMap(x, y) + 1;
    for (const Step& s : PathNeighbours) {
        const int nx = x + s.dx;
        const int ny = y + s.dy;
        if (OnLinesBoard(nx, ny) && Game->PathMap(nx, ny) == next)
            return {nx, ny};
    }
    throw SceneError("bug:no path found");
}

void tglBallJumper::StartHop(GLfloat dx, GLfloat dy, GLfloat dz, GLfloat height)
{
    auto* hop = new tgljumper(FreeId(Ball), 0, 0, 0);
    hop->AutoFree = true;
    Ball->AddOwned(hop);
    hop->AddShared(Ball);
    hop->StartMove(dx, dy, dz, 0, 0, 0, StepTime);
    hop->SetJumpHeight(0, 0, height);
}

bool tglBallJumper::BallAlive() const { return Children->Head != nullptr; }

void tglBallJumper::Land()
{
    Dying = true;
    Ball->Clear();
    Ball->SetPosition(LinesCellX(ToX), LinesCellY(ToY), BallFlightZ);
    StartHop(0, 0, -SettleDepth, -SettleDepth);
}

void tglBallJumper::Render()
{
    if (Dying)
        return;
    // Ball is a plain pointer, so this test has to come before any use of it.
    if (!BallAlive()) {
        Dying = true;
        return;
    }
    double t = (SceneTime - JumpStart) / StepTime;
    // The negated test also catches NaN, which a plain t < 0 would let through.
    if (!(t >= 0) || t > LatestStep)
        t = LatestStep;
    const int k = static_cast<int>(t);
    if (k >= PathLength) {
        Land();
        return;
    }
    if (k <= StepsStarted)
        return;
    try {
        // A slow frame can skip hops: at t = 2.5 k is 2, so from the source this walks two cells,
        // and the hop to the third follows.
        while (Game->PathMap(CurX, CurY) < k) {
            const auto [x, y] = NextPathCell(CurX, CurY);
            CurX = static_cast<std::int8_t>(x);
            CurY = static_cast<std::int8_t>(y);
        }
        StepsStarted = static_cast<std::uint8_t>(k);
        Ball->Clear();
        Ball->SetPosition(LinesCellX(CurX), LinesCellY(CurY), BallFlightZ);
        const auto [nx, ny] = NextPathCell(CurX, CurY);
        StartHop(static_cast<GLfloat>(nx - CurX), static_cast<GLfloat>(ny - CurY), 0, LaterArc);
    } catch (...) {
        // A lost path would throw again every frame: put the ball where it was going and stop.
        Ball->Clear();
        Ball->SetPosition(LinesCellX(ToX), LinesCellY(ToY), BallRestZ);
        Dying = true;
        throw;
    }
}

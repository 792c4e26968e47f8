#pragma once
#include "tglines.h"
#include "tglobj.h"

#include <cstdint>
#include <utility>

// Hops the ball of a Lines or Blocks move along the path the model kept, one hop per StepTime, then lets it
// settle and dies. Draws nothing itself; each hop is an arc mover among the ball's children.
class tglBallJumper : public tglobj {
public:
    double JumpStart = 0;
    double StepTime;
    std::uint8_t PathLength;
    std::uint8_t StepsStarted = 0;
    std::int8_t CurX, CurY;
    std::int8_t ToX, ToY;
    tglobj* Ball = nullptr;
    tgLines* Game;

    // The ball is looked up in root under the id of the destination cell and must be there. Starts hop 0.
    // Throws SceneError for a missing ball and "bug:no path found" when the path does not lead away from the
    // source cell.
    tglBallJumper(std::int16_t id, tglobj* root, tgLines* game, int fromX, int fromY, int toX, int toY,
                  double stepTime);

    void Render() override;
    // The neighbour of (x, y) that is one step further along the path. Throws SceneError("bug:no path found").
    std::pair<int, int> NextPathCell(int x, int y) const;

private:
    void StartHop(GLfloat dx, GLfloat dy, GLfloat dz, GLfloat height);
    void Land();
    bool BallAlive() const;
};

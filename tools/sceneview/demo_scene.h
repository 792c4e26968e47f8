#pragma once
#include "scene.h"

#include <memory>

// A small tree that shows what the scene library draws and moves: a row of cubes, spheres, an
// arrow turning at a constant speed, a mover carrying a cube to and fro, a jumping ball and a
// sphere that a waiter shows once every two seconds. It needs a current context from Build to
// its destruction.
class DemoScene {
public:
    // Builds a new tree; the clock must already be set.
    void Build();
    // Restarts what has arrived, then draws the tree at the current SceneTime.
    void Render();
    // Frees the tree.
    void Clear() { root_.reset(); }

private:
    void AddWaiter();

    std::unique_ptr<tglobj> root_;
    tglMover* shuttle_ = nullptr;
    tgljumper* jumper_ = nullptr;
    float shuttleStep_ = 4;
    float jumpStep_ = 3;
};

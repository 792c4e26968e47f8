#pragma once

class T3DPresenter;

// The 3D Lines side of the presenter as the window tests see it (kept apart from the window's headers).
// The logo stands under the board: a morph with its five letters.
bool LogoShown(T3DPresenter& presenter);
// The next rebuild makes the logo.
bool LogoModeOf(T3DPresenter& presenter);
// Ball objects in the scene root, and whether the one of a cell is there.
int BallObjects(T3DPresenter& presenter);
bool BallShown(T3DPresenter& presenter, int x, int y);
bool LinesBusy(T3DPresenter& presenter);
// Rebuilds the scene from the game as it now stands.
void RebuildScene(T3DPresenter& presenter);

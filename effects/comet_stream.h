#pragma once
#include "comet.h"

// The game's stream of comets across its star root: one frame's chance (1 in 50) of a new comet
// in host, while the first free id from 4000 is below 4020. One in ten explodes into fragments;
// about one in five changes colour as it flies. depth is how far the comets fly towards the
// viewer at most (the game: the scene root's z minus the star root's z, minus 15); each flies
// depth minus 0..39 units at 7..26 units a second, drifting by -1, 0 or 1 a second in x and y.
// Returns the new comet, or nullptr.
tglComet* LaunchComet(tglobj& host, double depth);

// Every object of the tree below root, root itself not counted.
int TreeSize(const tcontainer& root);

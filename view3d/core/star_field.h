#pragma once
#include <tglobj.h>

#include <memory>

// The star root of the 3D tabs: at (0, 0, -90), four planes of 50 stars (55 x 45), each
// recoloured for ever by its own cycler (ids 8, 7, 6, 5 for planes 1..4). Draws from Random:
// per plane its stars, then its cycler's first colour.
std::unique_ptr<tglobj> MakeStarsRoot();

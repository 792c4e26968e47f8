#pragma once
#include <tgkuvek.h>

#include <string>

// --records DIR: the game just played as DIR/game-NNNN.kuvek; false, with a message, when it cannot be written.
bool WriteMatchRecord(const std::string& dir, int game, const TGkuvek& engine);

#pragma once
#include "winner_words.h"

#include <string>

// The words of a finished game in the player's language. The stroke font draws printable ASCII only,
// so every translation of these is written in Latin letters.
std::string TranslatedWords(const TResultWords& result);

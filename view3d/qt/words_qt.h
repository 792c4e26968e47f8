#pragma once
#include "winner_words.h"

#include <string>

// The words of a finished game in the player's language (the view writes them in the stroke font's
// letters).
std::string TranslatedWords(const TResultWords& result);

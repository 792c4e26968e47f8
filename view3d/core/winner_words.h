#pragma once
#include <tglobj.h>

#include <string>

class T3DView;

// What a finished game says over its scene: the board game's winner (0 for a draw) with the
// player's name, or a Lines game's final score and its rank in the table (0: it did not enter).
struct TResultWords {
    bool Lines = false;
    int Winner = 0;
    std::string Name;
    int Score = 0;
    int Rank = 0;
};

// The words in English; the window gives the view its translated ones.
std::string EnglishWords(const TResultWords& result);

// The stroke font draws printable ASCII only: Russian letters are written in Latin ones (Pobeda), any
// other character that is not printable ASCII as "?"; line breaks stay.
std::string InStrokeLetters(const std::string& utf8);

// The words stand over the scene, in the stroke font, until the scene goes (the next game).
void ShowWinnerWords(T3DView& view, int winner);
void ShowLinesWords(T3DView& view, int score, int rank);
// After the scene and the score line: flat on the screen, unlit, in their own colour.
void DrawWords(T3DView& view);

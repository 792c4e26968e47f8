#pragma once
#include <tglobj.h>

#include <array>
#include <cstdint>
#include <memory>

class T3DView;
class tglFont;
class tglString;

// "Symbols": for players who tell colours apart badly, every chip carries its player's number and every
// ball its colour's digit, drawn on top of it in the stroke font. The digit follows what the sphere
// shows: the colour of the palette nearest to its colour now (a chip being recoloured changes its digit
// halfway), at the sphere's place now (a hop, a lift, a fly-in).
struct TSymbols {
    bool On = false;
    std::unique_ptr<tglFont> Font;
    // "1" .. "9" built once, index = digit.
    std::array<std::unique_ptr<tglString>, 10> Digits;

    TSymbols();
    ~TSymbols();
};

// The digit (1 ..) of the palette colour nearest to `colour`; palette entries are 0x00BBGGRR, 1-based.
int NearestDigit(const tglcolor& colour, const std::uint32_t* palette, int count);

// After the scene root, in its matrices: the digit on each chip or ball and on the preview balls.
void DrawSymbols(T3DView& view);
// The font and digits go while the context is current.
void ReleaseSymbols(T3DView& view);

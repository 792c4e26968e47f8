#pragma once
#include "tglines.h"

inline constexpr int GroupSize = 7; // the smallest group that vanishes

// "Blocks": played like Lines, but any group of seven or more side-by-side touching balls of one colour vanishes.
class tgBlocks : public tgLines {
public:
    bool CheckLines(std::uint8_t X, std::uint8_t Y) override;
};

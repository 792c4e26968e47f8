#pragma once
#include <tglenhcol.h>

#include <memory>
#include <string>

// The board's material (id 366) for the rebuild's draw of Random(8): the texture file for 0
// (funny marble when it cannot be read or set up), a painted or plain material otherwise.
// Needs a current context.
std::unique_ptr<tglenhcol> MakeBoardTexture(int draw, const std::string& textureFile);

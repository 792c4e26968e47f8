#pragma once
#include <tglenhcol.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The board's material (id 366) for the rebuild's draw of Random(8): the texture file for 0
// (funny marble when it cannot be read or set up), a painted or plain material otherwise.
// Needs a current context.
std::unique_ptr<tglenhcol> MakeBoardTexture(int draw, const std::string& textureFile);

// What a drawn board material looks like, kept so that every rebuild of one game shows the same board: its
// image (none for a material of colours only), its colours and the texture coordinates' mode.
struct TBoardLook {
    std::vector<std::uint8_t> Pixels;
    std::int32_t Width = 0, Height = 0;
    tglcolor Ambient{}, Diffuse{}, Specular{}, Emission{};
    GLfloat Shininess = 0;
    std::uint8_t ColorMode = 0;
    bool HasColor = false;
    GLint TexGenMode = 0;
};
TBoardLook LookOf(const tglenhcol& board, GLint texGenMode);
// The board material of the look again (id 366). Needs a current context.
std::unique_ptr<tglenhcol> MakeBoard(const TBoardLook& look);

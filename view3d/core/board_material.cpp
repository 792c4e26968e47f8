/*
 * Makes the board's root object with its material, either new from a choice number or again from a
 * saved look. LookOf takes the look from an existing board and MakeBoard turns it back into one,
 * so a rebuilt scene can keep its appearance without generating the texture anew.
 */
#include "board_material.h"

#include "scene_ids.h"

#include <materials.h>

#include <exception>

std::unique_ptr<tglenhcol> MakeBoardTexture(int draw, const std::string& textureFile)
{
    switch (draw) {
    case 0:
        // The try covers loading and colouring, so a failure in either gives the marble of case 3
        // instead of an exception.
        try {
            auto board = std::make_unique<tglTexLoader>(BoardId, textureFile);
            board->SetMaterialColor(cmAmbient, 0.8f, 0.8f, 0.8f, 0.7f);
            board->SetMaterialColor(cmDiffuse, 0.7f, 0.7f, 0.8f, 0.6f);
            board->SetMaterialColor(cmSpecular, 0.3f, 0.3f, 0.3f, 0.6f);
            return board;
        } catch (const std::exception&) {
            // A missing or unreadable file never keeps the board from being built.
            return std::make_unique<tglFunnyMarble>(BoardId);
        }
    case 1:
        return std::make_unique<tglGranite>(BoardId);
    case 2:
        return std::make_unique<tglRustySilver>(BoardId);
    case 3:
        return std::make_unique<tglFunnyMarble>(BoardId);
    case 4:
        return std::make_unique<tglEternium>(BoardId);
    // Any number outside 0 to 4, negative ones included, ends here, so the result is not null.
    default:
        return std::make_unique<tglPlasmatic>(BoardId, 0.9f, 0.9f, 0.9f, 0.8f);
    }
}

TBoardLook LookOf(const tglenhcol& board, GLint texGenMode)
{
    TBoardLook look;
    // A board without a texture leaves Pixels empty, which MakeBoard takes as the sign to build a
    // plain one.
    if (const auto* texture = dynamic_cast<const tglTexture*>(&board)) {
        look.Pixels = texture->Pixels;
        look.Width = texture->TexWidth;
        look.Height = texture->TexHeight;
    }
    look.Ambient = board.AmbientColor;
    look.Diffuse = board.DiffuseColor;
    look.Specular = board.SpecularColor;
    look.Emission = board.EmissionColor;
    look.Shininess = board.MaterialShininess;
    look.ColorMode = board.ColorMode;
    look.HasColor = board.HasColor;
    // Passed in by the caller and only carried along: MakeBoard does not apply it.
    look.TexGenMode = texGenMode;
    return look;
}

std::unique_ptr<tglenhcol> MakeBoard(const TBoardLook& look)
{
    std::unique_ptr<tglenhcol> board;
    if (look.Pixels.empty())
        board = std::make_unique<tglenhcol>(BoardId, 0, 0, 0);
    else
        board = std::make_unique<tglTexture>(BoardId, look.Width, look.Height, look.Pixels);
    // Written after construction, so that the saved values replace those the constructors set.
    board->AmbientColor = look.Ambient;
    board->DiffuseColor = look.Diffuse;
    board->SpecularColor = look.Specular;
    board->EmissionColor = look.Emission;
    board->MaterialShininess = look.Shininess;
    board->ColorMode = look.ColorMode;
    board->HasColor = look.HasColor;
    return board;
}

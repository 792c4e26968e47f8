/*
 * Turns a draw into one of six materials, each created under BoardId so that a lookup by that id
 * works whichever was chosen.
 */
#include "board_material.h"

#include "scene_ids.h"

#include <materials.h>

#include <exception>

std::unique_ptr<tglenhcol> MakeBoardTexture(int draw, const std::string& textureFile)
{
    switch (draw) {
    case 0:
        try {
            auto board = std::make_unique<tglTexLoader>(BoardId, textureFile);
            // The colour calls stay inside the try, so if one throws, the loader is freed before
            // the marble is made.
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
    // Draws 5, 6 and 7 all end here, so eight equal draws give this material three times.
    default:
        return std::make_unique<tglPlasmatic>(BoardId, 0.9f, 0.9f, 0.9f, 0.8f);
    }
}

#pragma once
#include "tgltexture.h"

#include <string>

// The board's ready-made materials. Each texture paints its 64 x 64 image from Random before the
// texture base is built from it, then sets its ambient, diffuse and specular colours and its
// shininess. Need a current context, as every texture does.
class tglFunnyMarble : public tglTexture {
public:
    explicit tglFunnyMarble(std::int16_t id);
};

class tglRustySilver : public tglTexture {
public:
    explicit tglRustySilver(std::int16_t id);
};

class tglGranite : public tglTexture {
public:
    explicit tglGranite(std::int16_t id);
};

// A plasma cloud around the base colour, which is also its ambient, diffuse and specular colour.
class tglPlasmatic : public tglTexture {
public:
    tglPlasmatic(std::int16_t id, GLfloat r, GLfloat g, GLfloat b, GLfloat a);
};

// A plain material: colours only, no image.
class tglEternium : public tglenhcol {
public:
    explicit tglEternium(std::int16_t id);
};

// The texture of a texture file (see texture_file.h for what it refuses).
class tglTexLoader : public tglTexture {
public:
    tglTexLoader(std::int16_t id, const std::string& fileName);
};

/*
 * Gives each board material its image and its response to light, in a fixed order. A textured
 * constructor paints or loads the image as an argument of its base, so the pixels are complete
 * before the base starts, and the body then applies colours and shininess through SetLook. The
 * plain material has no image and goes straight to that second step. The looks are constants,
 * except the plasma one, which is put together from the constructor's arguments.
 */
#include "materials.h"

#include "material_images.h"
#include "texture_file.h"

namespace {

struct MaterialLook {
    tglcolor ambient, diffuse, specular;
    GLfloat shininess;
};

constexpr MaterialLook FunnyMarbleLook{{1.0f, 1.0f, 1.0f, 1.0f}, {0.7f, 0.75f, 0.7f, 1.0f}, {0.1f, 0.1f, 0.15f, 1.0f}, 10};
constexpr MaterialLook RustySilverLook{{0.33f, 0.3f, 0.3f, 0.7f}, {0.9f, 0.9f, 0.9f, 0.6f}, {0.5f, 0.5f, 0.55f, 0.6f}, 110};
constexpr MaterialLook GraniteLook{{1.0f, 1.0f, 1.0f, 1.0f}, {0.7f, 0.75f, 0.7f, 1.0f}, {0.1f, 0.1f, 0.15f, 1.0f}, 80};
constexpr GLfloat PlasmaticShininess = 50;
constexpr MaterialLook EterniumLook{{0.1f, 0.1f, 0.1f, 1.0f}, {0.7f, 0.7f, 0.7f, 1.0f}, {0.7f, 0.7f, 0.75f, 1.0f}, 80};
constexpr MaterialLook TexLoaderLook{{0.5f, 0.5f, 0.5f, 1.0f}, {0.7f, 0.7f, 0.7f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}, 110};

// Takes the tglenhcol part, which textured and plain materials have in common, so one routine
// serves them all.
void SetLook(tglenhcol& m, const MaterialLook& look)
{
    const auto set = [&](std::uint8_t faces, const tglcolor& c) { m.SetMaterialColor(faces, c[0], c[1], c[2], c[3]); };
    set(cmAmbient, look.ambient);
    set(cmDiffuse, look.diffuse);
    set(cmSpecular, look.specular);
    m.MaterialShininess = look.shininess;
}

}  // namespace

// Each image is painted in the base's initializer: before the texture base copies it.
tglFunnyMarble::tglFunnyMarble(std::int16_t id) : tglTexture(id, MaterialImageSide, MaterialImageSide, PaintFunnyMarble())
{
    SetLook(*this, FunnyMarbleLook);
}

tglRustySilver::tglRustySilver(std::int16_t id) : tglTexture(id, MaterialImageSide, MaterialImageSide, PaintRustySilver())
{
    SetLook(*this, RustySilverLook);
}

tglGranite::tglGranite(std::int16_t id) : tglTexture(id, MaterialImageSide, MaterialImageSide, PaintGranite())
{
    SetLook(*this, GraniteLook);
}

tglPlasmatic::tglPlasmatic(std::int16_t id, GLfloat r, GLfloat g, GLfloat b, GLfloat a)
    : tglTexture(id, MaterialImageSide, MaterialImageSide, PaintPlasma(r, g, b, a))
{
    const tglcolor base{r, g, b, a};
    // PaintPlasma limits its corner pixel to 0..255, but the look passes the channels on as given:
    // an r of 1.2 paints 255 and still sends 1.2 to SetMaterialColor.
    SetLook(*this, {base, base, base, PlasmaticShininess});
}

tglEternium::tglEternium(std::int16_t id) : tglenhcol(id, 0, 0, 0)
{
    SetLook(*this, EterniumLook);
}

// A file that is refused throws while the base's argument is being evaluated, so the texture base
// is not yet constructed and the body does not run.
tglTexLoader::tglTexLoader(std::int16_t id, const std::string& fileName)
    : tglTexture(id, MaterialImageSide, MaterialImageSide, ReadTextureFile(fileName))
{
    SetLook(*this, TexLoaderLook);
}

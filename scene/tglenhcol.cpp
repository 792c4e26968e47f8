/*
 * Turns separate ambient, diffuse, specular and emission colours into GL material state.
 * SetMaterialColor fills the colours and marks them in ColorMode, which later picks between a
 * stored colour and Black. Apply reaches that state through Render and BeginRender, and Unapply
 * takes back only the specular part.
 */
#include "tglenhcol.h"

void tglenhcol::SetMaterialColor(std::uint8_t faces, GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    HasColor = true;
    const tglcolor c{r, g, b, a};
    if (faces & cmAmbient)
        AmbientColor = c;
    if (faces & cmDiffuse)
        DiffuseColor = c;
    if (faces & cmSpecular)
        SpecularColor = c;
    if (faces & cmEmission)
        EmissionColor = c;
    // Bits accumulate: adding cmSpecular (4) to the initial 3 gives 7, so ambient and diffuse stay
    // in force.
    ColorMode |= faces;
}

void tglenhcol::ApplyMaterialColors(bool blackSpecular)
{
    glMaterialfv(MaterialFace, GL_AMBIENT, (ColorMode & cmAmbient ? AmbientColor : Black).data());
    if (ColorMode & cmSpecular) {
        glMaterialfv(MaterialFace, GL_SPECULAR, SpecularColor.data());
        glMaterialf(MaterialFace, GL_SHININESS, MaterialShininess);
    } else if (blackSpecular) {
        glMaterialfv(MaterialFace, GL_SPECULAR, Black.data());
    }
    glMaterialfv(MaterialFace, GL_DIFFUSE, (ColorMode & cmDiffuse ? DiffuseColor : Black).data());
    if (ColorMode & cmEmission)
        glMaterialfv(MaterialFace, GL_EMISSION, EmissionColor.data());
}

void tglenhcol::BeginRender()
{
    PushPose();
    if (HasColor && !OwnColorOnly)
        ApplyMaterialColors(!ResetSpecular);
    RenderChildren();
}

void tglenhcol::Apply()
{
    if (applying_)
        return;
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(applying_);
    // The guard clears the flag even when Render throws, so later calls still apply the material.
    Render();
}

void tglenhcol::Unapply()
{
    if (ResetSpecular && (ColorMode & cmSpecular))
        glMaterialfv(MaterialFace, GL_SPECULAR, Black.data());
}

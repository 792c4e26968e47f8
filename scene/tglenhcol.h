#pragma once
#include "tglobj.h"

// A material object: other objects point at it through Material, and it sets a separate colour
// for each material property while they draw. Apply is its own Render, so its pose and children
// come along; its own Material is never applied.
class tglenhcol : public tglobj, public iGLEnhColor {
public:
    tglcolor AmbientColor{0, 0, 0, 0};
    tglcolor DiffuseColor{0, 0, 0, 0};
    tglcolor SpecularColor{0, 0, 0, 0};
    tglcolor EmissionColor{0, 0, 0, 0};
    GLfloat MaterialShininess = 0;

    using tglobj::tglobj;

    // Sets the colour of every property whose bit (cmAmbient .. cmEmission) is in faces and
    // adds those bits to ColorMode.
    void SetMaterialColor(std::uint8_t faces, GLfloat r, GLfloat g, GLfloat b, GLfloat a);

    void BeginRender() override;
    void Apply() override;
    void Unapply() override;

protected:
    // Ambient, specular with the shininess, diffuse, emission, in this order. Without the
    // specular bit, GL_SPECULAR becomes Black only when blackSpecular is set.
    void ApplyMaterialColors(bool blackSpecular);

private:
    // Set while Apply runs, so that a material that is its own Material applies itself once.
    bool applying_ = false;
};

#include "scene_globals.h"

GLfloat Shininess = 50.0f;
int SphereSlices = 10;
GLUquadric* Quadric = nullptr;
GLUnurbs* NurbsRenderer = nullptr;
double SceneTime = 0.0;

void StartSceneLibrary()
{
    Shininess = 50.0f;
    SphereSlices = 10;
    if (!Quadric)
        Quadric = gluNewQuadric();
    if (!NurbsRenderer) {
        NurbsRenderer = gluNewNurbsRenderer();
        gluNurbsProperty(NurbsRenderer, GLU_SAMPLING_METHOD, GLU_DOMAIN_DISTANCE);
        gluNurbsProperty(NurbsRenderer, GLU_U_STEP, 4);
        gluNurbsProperty(NurbsRenderer, GLU_V_STEP, 4);
    }
}

void ResetSceneMaterial()
{
    glMaterialfv(MaterialFace, GL_EMISSION, Black.data());
}

#include "scene_globals.h"

#include "scene_error.h"

#include <string>

GLfloat Shininess = 50.0f;
int SphereSlices = 10;
GLUquadric* Quadric = nullptr;
GLUnurbs* NurbsRenderer = nullptr;
double SceneTime = 0.0;

namespace {

GLenum PendingNurbsError = 0;

void GLAPIENTRY RecordNurbsError(GLenum error)
{
    if (!PendingNurbsError)
        PendingNurbsError = error;
}

}  // namespace

void ThrowPendingNurbsError()
{
    const GLenum error = PendingNurbsError;
    PendingNurbsError = 0;
    if (error)
        throw SceneError(std::string("NURBS: ") + reinterpret_cast<const char*>(gluErrorString(error)));
}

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
        gluNurbsCallback(NurbsRenderer, GLU_NURBS_ERROR, reinterpret_cast<_GLUfuncptr>(RecordNurbsError));
    }
}

void ResetSceneMaterial()
{
    glMaterialfv(MaterialFace, GL_EMISSION, Black.data());
}

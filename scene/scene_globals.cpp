/*
 * Defines the settings and GLU objects the shapes share, and carries a NURBS error from GLU's
 * callback to the drawer, which can throw it outside GLU's own code.
 */
#include "scene_globals.h"

#include "scene_error.h"

#include <string>

GLfloat Shininess = 50.0f;
int SphereSlices = 10;
GLUquadric* Quadric = nullptr;
GLUnurbs* NurbsRenderer = nullptr;
double SceneTime = 0.0;
bool ResetSpecular = false;
bool UploadEveryFrame = false;
bool Mipmapping = false;

namespace {

GLenum PendingNurbsError = 0;

void GLAPIENTRY RecordNurbsError(GLenum error)
{
    if (PendingNurbsError == 0)
        PendingNurbsError = error;
}

}  // namespace

void ThrowPendingNurbsError()
{
    const GLenum error = PendingNurbsError;
    if (error == 0)
        return;
    // Cleared before the throw, so the next draw does not report this error again.
    PendingNurbsError = 0;
    const auto* text = reinterpret_cast<const char*>(gluErrorString(error));
    throw SceneError("GLU NURBS error " + std::to_string(error) + ": " + (text ? text : "unknown"));
}

void StartSceneLibrary()
{
    Shininess = 50.0f;
    SphereSlices = 10;
    // The null checks let a second call restore the two settings above without creating more GLU
    // objects.
    if (!Quadric)
        Quadric = gluNewQuadric();
    if (!NurbsRenderer) {
        NurbsRenderer = gluNewNurbsRenderer();
        gluNurbsProperty(NurbsRenderer, GLU_SAMPLING_METHOD, GLU_DOMAIN_DISTANCE);
        // Four steps per unit of knot range: knots running from 0 to 2 give 8.
        gluNurbsProperty(NurbsRenderer, GLU_U_STEP, 4);
        gluNurbsProperty(NurbsRenderer, GLU_V_STEP, 4);
        gluNurbsCallback(NurbsRenderer, GLU_ERROR, reinterpret_cast<_GLUfuncptr>(&RecordNurbsError));
    }
}

void ResetSceneMaterial()
{
    glMaterialfv(MaterialFace, GL_EMISSION, Black.data());
}

#pragma once
#include <GL/gl.h>
#include <GL/glu.h>

#include <array>

// Red, green, blue, alpha in 0..1, laid out as glMaterialfv wants it.
using tglcolor = std::array<GLfloat, 4>;

// Internal linkage on purpose: another library's Black would otherwise merge with this one at
// link time.
constexpr tglcolor Black{0.0f, 0.0f, 0.0f, 1.0f};
constexpr GLenum MaterialFace = GL_FRONT;

// Fixed settings of the library.
constexpr bool ResetSpecular = false;
constexpr bool ResetEmission = true;
constexpr bool WrapAngles = true;
constexpr bool UploadEveryFrame = false;
constexpr bool Mipmapping = false;

extern GLfloat Shininess;
// Slices and stacks of every sphere, slices of disks and cylinders.
extern int SphereSlices;
// Shared by every sphere and effect, so that no GLU object is made per shape.
extern GLUquadric* Quadric;
extern GLUnurbs* NurbsRenderer;
// The scene clock: days since 30 December 1899 with the fraction of the day. The presenter
// writes it before each frame; scene objects only read it.
extern double SceneTime;

constexpr double SecondsPerDay = 86400.0;

// Once at process start-up; needs no rendering context. Nothing is released at shutdown.
void StartSceneLibrary();
// GLU reports NURBS errors only to a callback, which StartSceneLibrary installs; this throws the
// first one recorded since the last call as a SceneError. Call it after a NURBS draw.
void ThrowPendingNurbsError();
// The emission reset of the start-up; it needs a current context, so the owner of the panel
// calls it from OnGLInit.
void ResetSceneMaterial();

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
constexpr bool ResetEmission = true;
constexpr bool WrapAngles = true;
// Switches the 3D set-up may change before it builds a scene; all start false. The game turns
// ResetSpecular on when its context starts.
extern bool ResetSpecular;
extern bool UploadEveryFrame;
extern bool Mipmapping;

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
// One second of the scene clock.
constexpr double Second = 1.0 / SecondsPerDay;

// Once at process start-up; needs no rendering context. Nothing is released at shutdown.
void StartSceneLibrary();
// GLU reports NURBS errors only through a callback, in the middle of a draw: the callback that
// StartSceneLibrary installs keeps the first one, and the drawer raises it once the surface is
// done, as a SceneError naming GLU's message. Does nothing when no error is pending.
void ThrowPendingNurbsError();

// The emission reset of the start-up; it needs a current context, so the owner of the panel
// calls it from OnGLInit.
void ResetSceneMaterial();

/*
 * Checks that an error GLU hands to its NURBS callback is kept until ThrowPendingNurbsError raises
 * it as a SceneError, once, and that SceneIoError carries the file name.
 */
#include "scene_fixture.h"

#include "scene_error.h"

#include <string>

using NurbsErrors = SceneGL;

TEST_F(NurbsErrors, AGluErrorDuringADrawIsRaisedOnceAfterIt)
{
    EXPECT_NO_THROW(ThrowPendingNurbsError());
    // Two knots per direction are too few for any surface: GLU reports it only to the callback.
    GLfloat knots[2] = {0, 1};
    GLfloat points[2 * 2 * 3] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    gluBeginSurface(NurbsRenderer);
    gluNurbsSurface(NurbsRenderer, 2, knots, 2, knots, 6, 3, points, 3, 3, GL_MAP2_VERTEX_3);
    gluEndSurface(NurbsRenderer);
    // glGetError stays silent about it, so a caller that polls only GL would miss the failure.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    try {
        ThrowPendingNurbsError();
        ADD_FAILURE() << "no error raised";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("GLU NURBS error"), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(ThrowPendingNurbsError());
}

TEST(SceneIoErrors, NameTheFile)
{
    const SceneIoError error("data/drops.teX", "short read");
    EXPECT_EQ(error.File(), "data/drops.teX");
    EXPECT_EQ(std::string(error.what()), "short read: data/drops.teX");
    // Handlers for SceneError must catch file errors too.
    EXPECT_THROW(throw error, SceneError);
}

/*
 * Puts the scene clock at a fixed time before each test, and renders single frames at chosen
 * offsets from it while checking that GL is left balanced and without errors.
 */
#include "effects_fixture.h"

void Effects::SetUp()
{
    SceneGL::SetUp();
    SceneTime = Now;
}

void Effects::Frame(tglobj& root, double seconds)
{
    // The offset counts from Now, not from the frame before, so a later call may also go back in
    // time.
    SceneTime = Now + seconds * Second;
    GLint modelview = -1, attributes = -1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelview);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attributes);
    root.Render();
    GLint modelviewAfter = -1, attributesAfter = -1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelviewAfter);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attributesAfter);
    EXPECT_EQ(modelviewAfter, modelview) << "at " << seconds << " s";
    EXPECT_EQ(attributesAfter, attributes) << "at " << seconds << " s";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "at " << seconds << " s";
    ThrowPendingError();
}

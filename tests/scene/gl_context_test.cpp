/*
 * Checks that the fixture's context answers as a compatibility-profile OpenGL and that
 * glBegin/glEnd drawing lands in a framebuffer glReadPixels can read.
 */
#include "scene_fixture.h"

#include <string>

using GLContext = SceneGL;

TEST_F(GLContext, AnswersVersionWithCompatibilityProfile)
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(std::string(version).empty());

    // major keeps its 0 where a context older than 3.0 rejects the query, and the profile check is
    // then skipped.
    GLint major = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (major >= 3) {
        glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
        EXPECT_TRUE(profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) << "profile mask " << profile;
    }
}

TEST_F(GLContext, DrawsImmediateModeAndReadsItBack)
{
    glViewport(0, 0, SceneContext().Width(), SceneContext().Height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    GLubyte pixel[4] = {};
    // The quad spans -1 to 1 on both axes, so the middle pixel must be red.
    glReadPixels(SceneContext().Width() / 2, SceneContext().Height() / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
}

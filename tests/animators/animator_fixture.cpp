/*
 * Helpers for render tests that compare GL stack depths around a Render and check colours within a
 * tolerance.
 */
#include "animator_fixture.h"

StackDepths CurrentStackDepths()
{
    StackDepths d;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &d.modelview);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &d.attrib);
    return d;
}

::testing::AssertionResult RendersBalanced(tglobj& obj)
{
    const StackDepths before = CurrentStackDepths();
    obj.Render();
    const StackDepths after = CurrentStackDepths();
    // GL keeps an error until it is read, so one raised before Render and not yet read also fails
    // the check.
    const GLenum error = glGetError();
    if (before == after && error == GL_NO_ERROR)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "modelview " << before.modelview << " -> " << after.modelview
                                         << ", attrib " << before.attrib << " -> " << after.attrib
                                         << ", GL error 0x" << std::hex << error;
}

tglcolor Scaled(const tglcolor& c, double f)
{
    tglcolor s;
    // Alpha is scaled too: {1, 0.5, 0, 1} times 0.5 gives {0.5, 0.25, 0, 0.5}.
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<GLfloat>(c[i] * f);
    return s;
}

void ExpectColorNear(const tglcolor& actual, const tglcolor& expected, float tolerance)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

#include "scene_fixture.h"

#include <memory>

namespace {

class GLEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        context = std::make_unique<EglContext>();
        StartSceneLibrary();
    }
    // The context lives until the process ends: terminating the display unloads Mesa's driver,
    // and the leak checker could then no longer tell the driver's own allocations from ours.
    std::unique_ptr<EglContext> context;
};

GLEnvironment* const Environment =
    static_cast<GLEnvironment*>(::testing::AddGlobalTestEnvironment(new GLEnvironment));

constexpr float Box = 4;

}  // namespace

EglContext& SceneContext() { return *Environment->context; }

void SceneGL::SetUp()
{
    ASSERT_TRUE(Environment->context && Environment->context->Ok()) << "no surfaceless EGL context";
    constexpr tglcolor ambient{0.2f, 0.2f, 0.2f, 1}, diffuse{0.8f, 0.8f, 0.8f, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, Black.data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
    ResetSceneMaterial();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SceneTime = 0;
    ResetSpecular = false;
    UploadEveryFrame = false;
    Mipmapping = false;
}

void SceneGL::TearDown()
{
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Drawing still queued when the process exits makes llvmpipe compile in the exit handlers,
    // where it spins for ever: a test run alone that draws without reading back would hang.
    glFinish();
}

tglcolor MaterialOf(GLenum property)
{
    tglcolor c{-1, -1, -1, -1};
    glGetMaterialfv(GL_FRONT, property, c.data());
    return c;
}

std::vector<Vertex> CapturedVertices(const std::function<void()>& draw)
{
    glViewport(0, 0, 2 * Box, 2 * Box);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-Box, Box, -Box, Box, -Box, Box);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    std::vector<GLfloat> buffer(1 << 18);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    // Window coordinates back to object space: x_w = x + Box, z_w = (1 - z / Box) / 2.
    std::vector<Vertex> vertices;
    const auto take = [&](GLint at, GLint count) {
        for (GLint v = 0; v < count; ++v) {
            const GLfloat* w = &buffer[at + 3 * v];
            vertices.push_back({w[0] - Box, w[1] - Box, Box * (1 - 2 * w[2])});
        }
    };
    for (GLint i = 0; i < used;) {
        const auto token = static_cast<GLint>(buffer[i++]);
        GLint count = 0;
        switch (token) {
        case GL_POLYGON_TOKEN:
            count = static_cast<GLint>(buffer[i++]);
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            count = 2;
            break;
        case GL_PASS_THROUGH_TOKEN:
            ++i;
            continue;
        default:
            count = 1;
            break;
        }
        take(i, count);
        i += 3 * count;
    }
    return vertices;
}

/*
 * Scatters the stars once at construction and draws the same stored points every frame.
 */
#include "stars_plane.h"

#include <random.h>

#include <algorithm>

tglStarsPlane::tglStarsPlane(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, std::int32_t count, GLfloat width,
                             GLfloat height)
    : tglobj(id, x, y, z), StarCount(std::max(count, 0)), PlaneWidth(width), PlaneHeight(height)
{
    // StarCount is already clamped; a negative count would become a huge size in this cast.
    Stars.resize(static_cast<std::size_t>(StarCount));
    ColorMode = 0;
    for (auto& star : Stars) {
        // With PlaneWidth 200, a draw of 75 gives (0.75 - 0.5) * 200 = 50.
        star[0] = (static_cast<GLfloat>(Random(100)) / 100 - 0.5f) * PlaneWidth;
        star[1] = (static_cast<GLfloat>(Random(100)) / 100 - 0.5f) * PlaneHeight;
    }
}

void tglStarsPlane::Draw()
{
    glPointSize(1.0f);
    glMaterialfv(MaterialFace, GL_EMISSION, Color.data());
    glBegin(GL_POINTS);
    for (const auto& star : Stars)
        glVertex3f(star[0], star[1], 0);
    glEnd();
    glMaterialfv(MaterialFace, GL_EMISSION, Black.data());
}

/*
 * Builds the star root: four tinted planes of stars, each with a cycler linked to it that varies
 * its colour.
 */
#include "star_sky.h"

#include <recolorers.h>

namespace {

constexpr double Second = 1.0 / SecondsPerDay;

struct PlaneSetUp {
    tglcolor colour;
    std::int16_t cycler;
    GLfloat minBright;
};

// Planes get the ids 1 to 4 in this order and cyclers 8 down to 5, so no two children of the root
// share one.
constexpr PlaneSetUp Planes[] = {
    {{0.4f, 0.5f, 1.0f, 0}, 8, 1.3f},
    {{1, 1, 0.5f, 1}, 7, 1.2f},
    {{1, 1, 1, 1}, 6, 1.2f},
    {{1, 0.5f, 0.5f, 1}, 5, 1.2f},
};

}  // namespace

std::unique_ptr<tglobj> MakeStarsRoot()
{
    auto root = std::make_unique<tglobj>(0, 0, 0, -90);
    std::int16_t id = 1;
    for (const PlaneSetUp& p : Planes) {
        auto* plane = new tglStarsPlane(id, 0, 0, 0, 50, 55, 45);
        plane->SetColorRec(p.colour);
        root->AddOwned(plane);
        auto* cycler = new tglAnYcolor(p.cycler, 0.9 * Second, p.minBright, 2.5f);
        cycler->AddLinked(root->Find(id));
        root->AddOwned(cycler);
        ++id;
    }
    return root;
}

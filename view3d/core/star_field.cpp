/*
 * Builds the star root from a table: each row gives one plane its colour and the cycler that
 * recolours it. The root owns both, while the cycler only links to its plane.
 */
#include "star_field.h"

#include "cells3d.h"

#include <effects.h>
#include <recolorers.h>

#include <array>

namespace {

struct PlaneSetUp {
    tglcolor Colour;
    std::int16_t Cycler;
    GLfloat MinBright;
};

constexpr std::array<PlaneSetUp, 4> Planes{{
    {{0.4f, 0.5f, 1.0f, 0.0f}, 8, 1.3f},
    {{1.0f, 1.0f, 0.5f, 1.0f}, 7, 1.2f},
    {{1.0f, 1.0f, 1.0f, 1.0f}, 6, 1.2f},
    {{1.0f, 0.5f, 0.5f, 1.0f}, 5, 1.2f},
}};

} // namespace

std::unique_ptr<tglobj> MakeStarsRoot()
{
    auto root = std::make_unique<tglobj>(0, 0.0f, 0.0f, -90.0f);
    std::int16_t id = 1;
    for (const PlaneSetUp& p : Planes) {
        auto* plane = new tglStarsPlane(id, 0, 0, 0, 50, 55, 45);
        plane->SetColorRec(p.Colour);
        root->AddOwned(plane);
        auto* cycler = new tglAnYcolor(p.Cycler, Seconds(0.9), p.MinBright, 2.5f);
        // The plane is already in the root here, so Find can hand it over.
        cycler->AddLinked(root->Find(id));
        root->AddOwned(cycler);
        ++id;
    }
    return root;
}

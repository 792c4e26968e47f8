// The demos of kuvek-sceneview: one file under demos/ each, and one line here.
#include "scene_demo.h"

#include <GL/glu.h>

#include <algorithm>

// Keeps the one table that ties each demo's name and description to the function that makes it,
// for listing the demos and for finding one by name.
std::unique_ptr<SceneDemo> MakeCoreDemo();
std::unique_ptr<SceneDemo> MakeEffectsDemo();
std::unique_ptr<SceneDemo> MakeMorphDemo();
std::unique_ptr<SceneDemo> MakeMaterialsDemo();
std::unique_ptr<SceneDemo> MakeAnimatorsDemo();
std::unique_ptr<SceneDemo> MakeTextDemo();
std::unique_ptr<SceneDemo> MakeNurbsDemo();

namespace {

const DemoEntry Table[] = {
    {"core", "cubes, spheres, an arrow, movers, a jumper and a waiter", MakeCoreDemo},
    {"effects", "star planes with a stream of comets, exploding comets and two flames", MakeEffectsDemo},
    {"morph", "the letters of KUVEK morphing into one another in a loop", MakeMorphDemo},
    {"materials", "the five procedural materials and the texture file on turning cubes", MakeMaterialsDemo},
    {"animators", "a blinker, a fader, recolourers, a resizer, a pulsing material, a shaker and a wanderer", MakeAnimatorsDemo},
    {"text", "strings in the stroke font electro.fnt and a counting score", MakeTextDemo},
    {"nurbs", "the logo's letter nets k, u, v and e as lit NURBS surfaces", MakeNurbsDemo},
};

}  // namespace

std::span<const DemoEntry> Demos() { return Table; }

// The name must match exactly, and an unknown one gives nullptr. The result points into Table, so
// it stays valid for the whole run and must not be freed.
const DemoEntry* FindDemo(std::string_view name)
{
    const auto it = std::find_if(std::begin(Table), std::end(Table), [&](const DemoEntry& d) { return d.Name == name; });
    return it == std::end(Table) ? nullptr : &*it;
}

// The view for demos without their own: from 2.5 up and 11 back it looks down about 13 degrees at
// the origin. gluLookAt multiplies the current matrix, so that must be prepared first.
void SceneDemo::LookAt() const { gluLookAt(0, 2.5, 11, 0, 0, 0, 0, 1, 0); }

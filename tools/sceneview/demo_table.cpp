// The demos of kuvek-sceneview: one file under demos/ each, and one line here.
#include "scene_demo.h"

#include <GL/glu.h>

#include <algorithm>

std::unique_ptr<SceneDemo> MakeCoreDemo();

namespace {

const DemoEntry Table[] = {
    {"core", "cubes, spheres, an arrow, movers, a jumper and a waiter", MakeCoreDemo},
};

}  // namespace

std::span<const DemoEntry> Demos() { return Table; }

const DemoEntry* FindDemo(std::string_view name)
{
    const auto it = std::find_if(std::begin(Table), std::end(Table), [&](const DemoEntry& d) { return d.Name == name; });
    return it == std::end(Table) ? nullptr : &*it;
}

void SceneDemo::LookAt() const { gluLookAt(0, 2.5, 11, 0, 0, 0, 0, 1, 0); }

#pragma once
#include "scene.h"

#include <memory>
#include <span>
#include <string_view>

// One tree that kuvek-sceneview can show. The panel's context is current in every call.
class SceneDemo {
public:
    virtual ~SceneDemo() = default;
    // Once, when the context has been created: the demo's own GL state beside the common one.
    virtual void SetUpGL() {}
    // Builds a new tree whenever the panel is prepared; SceneTime is already set.
    virtual void Build() = 0;
    // The camera, on an identity modelview.
    virtual void LookAt() const;
    // One frame at the current SceneTime.
    virtual void Render() = 0;
    // Frees the tree.
    virtual void Clear() = 0;
};

struct DemoEntry {
    std::string_view Name;
    std::string_view Summary;
    std::unique_ptr<SceneDemo> (*Make)();
};

// Every demo, in the order --list shows them; the first is the default.
std::span<const DemoEntry> Demos();
const DemoEntry* FindDemo(std::string_view name);

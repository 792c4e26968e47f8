#pragma once
#include "scene_fixture.h"
#include "scripted_random.h"

#include <animators.h>
#include <effects.h>

#include <vector>

// A realistic clock: some evening in 2026.
constexpr double Now = 46013.8;

// Effects on the EGL context with the clock at Now; SceneTime is only ever set by hand.
class Effects : public SceneGL {
protected:
    void SetUp() override;
    // One frame of root at Now + seconds: the model-view and attribute stacks must come back to
    // their depths, GL must report no error, and a fault kept by a destructor is thrown.
    static void Frame(tglobj& root, double seconds);
};

// The children of c of type T, in list order.
template <class T>
std::vector<T*> ChildrenOf(tcontainer& c)
{
    std::vector<T*> found;
    for (TLItem* i = c.Children->Head; i; i = i->Next)
        if (auto* t = dynamic_cast<T*>(static_cast<tptrLitem*>(i)->Target))
            found.push_back(t);
    return found;
}

#pragma once
#include "tglobj.h"

// Refers to a scene object it does not own, and forgets it when the object goes (its root released by a
// rebuild, a swap or the end of the program): a link from a container of its own, which the library drops
// when the object is destroyed.
class SceneRef {
public:
    SceneRef() = default;
    SceneRef(const SceneRef&) = delete;
    SceneRef& operator=(const SceneRef&) = delete;

    void Set(tglobj* obj)
    {
        holder_.Clear();
        if (obj)
            holder_.AddLinked(obj);
    }
    tglobj* Get() const
    {
        return holder_.Children->Head ? static_cast<tglobj*>(static_cast<tptrLitem*>(holder_.Children->Head)->Target)
                                      : nullptr;
    }

private:
    mutable tcontainer holder_{0};
};

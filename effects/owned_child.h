#pragma once
#include "tcontainer.h"

#include <memory>

// Hands child over to parent with AddOwned; should the add itself fail, the child is freed
// rather than leaked. Returns the child, now owned by parent.
template <class T>
T* AddOwnedChild(tcontainer& parent, std::unique_ptr<T> child)
{
    parent.AddOwned(child.get());
    return child.release();
}

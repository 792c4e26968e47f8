#pragma once
#include "tglobj.h"

// The scene objects among a container's children, in list order. f must not remove children.
template <class F>
void ForEachChild(tcontainer& container, F f)
{
    for (TLItem* i = container.Children->Head; i; i = i->Next)
        if (auto* child = dynamic_cast<tglobj*>(static_cast<tptrLitem*>(i)->Target))
            f(*child);
}

// Only the children with this id: ids need not be unique.
template <class F>
void ForEachChildWithId(tcontainer& container, std::int16_t id, F f)
{
    for (TLItem* i = container.Children->Head; i; i = i->Next)
        if (i->Id == id)
            if (auto* child = dynamic_cast<tglobj*>(static_cast<tptrLitem*>(i)->Target))
                f(*child);
}

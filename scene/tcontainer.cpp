#include "tcontainer.h"

#include "scene_error.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

tptrLitem::tptrLitem(tcontainer* target, bool shared) : Target(target), Shared(shared)
{
    if (!target)
        throw SceneError("NIL WAS ADDED");
    Id = target->Id;
}

tptrLitem::~tptrLitem()
{
    if (!Shared) {
        delete Target;
        return;
    }
    // A target whose watcher list was emptied behind our back has nothing left to forget, and a
    // destructor must not throw the protection fault.
    tcontainer* holder = Linker ? Linker : Holder;
    if (holder && Target->Watchers && Target->Watchers->Head)
        Target->Unwatch(holder);
}

tcontainer::tcontainer(std::int16_t id) : TLItem(id), Children(new tlist(id)) {}

tcontainer::~tcontainer()
{
    Teardown();
    delete Children;
}

void tcontainer::Teardown()
{
    if (tornDown_)
        return;
    tornDown_ = true;
    LeaveWatchers();
    Clear();
}

void tcontainer::LeaveWatchers()
{
    if (!Watchers)
        return;
    // Always restart from the head: one Remove can release several watcher items (this object
    // linked twice into one container), so a remembered successor may already be gone.
    while (Watchers->Head) {
        tcontainer* watcher = static_cast<tptrLitem*>(Watchers->Head)->Target;
        // A linker loses every child of our id; a container that only shares us loses only us.
        if (watcher->Links(this))
            watcher->Remove(Id);
        if (!WatchedBy(watcher))
            continue;
        // Shared items, and links that Remove missed because our id changed since: dropped by
        // target, or the watcher would keep pointing at a destroyed object.
        watcher->DropReferencesTo(this);
        while (WatchedBy(watcher)) {
            for (TLItem* i = Watchers->Head; i; i = i->Next)
                if (static_cast<tptrLitem*>(i)->Target == watcher) {
                    Watchers->Unlink(i);
                    delete i;
                    break;
                }
        }
    }
    delete Watchers;
    Watchers = nullptr;
}

bool tcontainer::WatchedBy(tcontainer* container) const
{
    if (!Watchers)
        return false;
    for (TLItem* i = Watchers->Head; i; i = i->Next)
        if (static_cast<tptrLitem*>(i)->Target == container)
            return true;
    return false;
}

bool tcontainer::Links(const tcontainer* target) const
{
    for (TLItem* i = Children->Head; i; i = i->Next) {
        auto* item = static_cast<tptrLitem*>(i);
        if (item->Target == target && item->Linker == this)
            return true;
    }
    return false;
}

void tcontainer::DropReferencesTo(tcontainer* target)
{
    for (;;) {
        TLItem* found = nullptr;
        for (TLItem* i = Children->Head; i && !found; i = i->Next) {
            auto* item = static_cast<tptrLitem*>(i);
            if (item->Target == target && (item->Linker == this || item->Holder == this))
                found = i;
        }
        if (!found)
            break;
        Children->Unlink(found);
        delete found;
    }
    ChildCount = Children->Count;
}

tcontainer* tcontainer::Find(std::int16_t id)
{
    TLItem* item = Children->FindItem(id);
    return item ? static_cast<tptrLitem*>(item)->Target : nullptr;
}

std::int16_t tcontainer::Remove(std::int16_t id)
{
    Children->RemoveItems(id);
    ChildCount = Children->Count;
    return ChildCount;
}

std::int16_t tcontainer::Insert(tptrLitem* item)
{
    Children->InsertItem(item);
    ChildCount = Children->Count;
    return ChildCount;
}

std::int16_t tcontainer::AddOwned(tcontainer* obj)
{
    return Insert(new tptrLitem(obj, false));
}

std::int16_t tcontainer::AddShared(tcontainer* obj)
{
    return InsertWatched(obj, false);
}

std::int16_t tcontainer::AddLinked(tcontainer* obj)
{
    return InsertWatched(obj, true);
}

std::int16_t tcontainer::InsertWatched(tcontainer* obj, bool linked)
{
    auto* item = new tptrLitem(obj, true);
    try {
        obj->Watch(this);
    } catch (...) {
        delete item;
        throw;
    }
    (linked ? item->Linker : item->Holder) = this;
    return Insert(item);
}

void tcontainer::Watch(tcontainer* container)
{
    auto* item = new tptrLitem(container, true);
    if (!Watchers)
        Watchers = new tlist(0);
    Watchers->InsertItem(item);
}

void tcontainer::Unwatch(tcontainer* container)
{
    if (!Watchers || !Watchers->Head)
        throw SceneError("ADDP PROTECTION FAULT");
    for (TLItem* i = Watchers->Head; i; i = i->Next)
        if (static_cast<tptrLitem*>(i)->Target == container) {
            Watchers->Unlink(i);
            delete i;
            return;
        }
}

void tcontainer::Clear()
{
    if (!Children->Head)
        return;
    // Item by item from the head, each unlinked before it is destroyed, so that whatever its
    // destruction removes from this container is still found in the list.
    while (TLItem* item = Children->Head) {
        Children->Unlink(item);
        delete item;
    }
    delete Children;
    Children = new tlist(Id);
    ChildCount = 0;
}

void MoveToTail(tcontainer* container, std::int16_t id)
{
    tlist* list = container->Children;
    if (list->Count < 2)
        return;
    TLItem* last = list->Last();
    if (last->Id == id)
        return;
    TLItem* item = list->FindItem(id);
    if (!item)
        return;
    list->Unlink(item);
    list->Append(item);
}

std::int16_t FreeId(TLItem* obj, int lo, int hi)
{
    if (!obj)
        throw SceneError("NIL in getfid");
    auto* container = dynamic_cast<tcontainer*>(obj);
    auto* list = container ? nullptr : dynamic_cast<tlist*>(obj);
    if (container || list)
        for (int id = std::max(lo, -32768); id <= std::min(hi, 32767); ++id) {
            const auto candidate = static_cast<std::int16_t>(id);
            if (container ? !container->Find(candidate) : !list->FindItem(candidate))
                return candidate;
        }
    throw SceneError("THERE ARE NO FREE IDS IN GIVEN OBJ or OBJ is invalid");
}

std::int16_t FreeId(TLItem* obj)
{
    return FreeId(obj, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
}

tcontainer* FindSafe(tcontainer* obj, std::int16_t id)
{
    return obj ? obj->Find(id) : nullptr;
}

std::int16_t FirstFreeChild(tcontainer* obj, std::int16_t start)
{
    for (int id = start;; ++id) {
        if (id > std::numeric_limits<std::int16_t>::max())
            throw std::out_of_range("Range check error");
        if (!obj->Find(static_cast<std::int16_t>(id)))
            return static_cast<std::int16_t>(id);
    }
}

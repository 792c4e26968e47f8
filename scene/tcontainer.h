#pragma once
#include "tlist.h"

#include <cstdint>

class tcontainer;

// A list item that holds a container: owned (destroyed with the item), shared, or linked
// (shared, and the target is told to forget its linker when the item goes).
//
// A container never keeps a pointer to an object that is gone: a shared target also knows its
// holder, and an object that goes first takes itself out of every container that shares it, as
// a linked one does (but only that item, not its siblings of the same id). Without that a
// holder's teardown (a mover landing its children, a resizer snapping them) would reach into
// an object whose owner freed it first.
class tptrLitem : public TLItem {
public:
    tcontainer* Target;
    bool Shared;
    tcontainer* Linker = nullptr;
    // The container holding a shared (not linked) target.
    tcontainer* Holder = nullptr;

    // Throws SceneError("NIL WAS ADDED") for a null target.
    tptrLitem(tcontainer* target, bool shared);
    ~tptrLitem() override;
};

// An identified object with children held in one of three ways and a list of the containers
// that hold it without owning it (linked or shared).
//
// A subclass that overrides Clear (or what Clear calls) must call Teardown() (scene objects:
// Demolish()) first thing in its own destructor: by the time the base destructor runs, the
// override is no longer reachable.
class tcontainer : public TLItem {
public:
    tlist* Children;
    tlist* Watchers = nullptr;
    std::int16_t ChildCount = 0;

    explicit tcontainer(std::int16_t id);
    ~tcontainer() override;

    virtual tcontainer* Find(std::int16_t id);
    virtual std::int16_t Remove(std::int16_t id);
    virtual std::int16_t AddOwned(tcontainer* obj);
    virtual std::int16_t AddShared(tcontainer* obj);
    virtual std::int16_t AddLinked(tcontainer* obj);
    virtual void Watch(tcontainer* container);
    virtual void Unwatch(tcontainer* container);
    virtual void Clear();

protected:
    // What the destructor does before the Children list goes: leave every watching container,
    // then Clear. It runs once: the first call (the most derived destructor's) does the work and
    // the base destructors' calls do nothing, so a Clear with side effects is not repeated.
    void Teardown();

private:
    bool tornDown_ = false;
    void LeaveWatchers();
    std::int16_t Insert(tptrLitem* item);
    // A shared or linked item of obj, which obj is told about (Watch) before it goes in.
    std::int16_t InsertWatched(tcontainer* obj, bool linked);
    bool Links(const tcontainer* target) const;
    void DropReferencesTo(tcontainer* target);
    bool WatchedBy(tcontainer* container) const;
};

void MoveToTail(tcontainer* container, std::int16_t id);
// obj is a tcontainer or a tlist. Throws SceneError for null, for an object of another kind and
// when no id of lo..hi is free.
std::int16_t FreeId(TLItem* obj, int lo, int hi);
std::int16_t FreeId(TLItem* obj);
tcontainer* FindSafe(tcontainer* obj, std::int16_t id);
// Throws std::out_of_range when it would have to go past 32767.
std::int16_t FirstFreeChild(tcontainer* obj, std::int16_t start);

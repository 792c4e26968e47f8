#include "handlers.h"

#include "pending_error.h"

#include <utility>

tglHandler::tglHandler(std::int16_t id, Callback callback) : tglobj(id, 0, 0, 0), OnFire(std::move(callback)) {}

void tglHandler::Fire()
{
    BeforeFire();
    if (OnFire)
        OnFire(*this);
}

void tglHandler::BeforeFire() {}

tglOnDestroy::~tglOnDestroy()
{
    try {
        Fire();
    } catch (...) {
        KeepPendingError(std::current_exception());
    }
}

void Renumber(tcontainer* container, std::int16_t oldId, std::int16_t newId)
{
    TLItem* found = container->Children->FindItem(oldId);
    if (!found)
        return;
    // The item itself moves: it keeps its Shared flag and its Linker, so the object is held
    // exactly as before and the other children with the old id are not touched.
    auto* item = static_cast<tptrLitem*>(found);
    container->Children->Unlink(item);
    item->Target->Id = newId;
    item->Id = newId;
    container->Children->InsertItem(item);
}

#pragma once
#include "tglobj.h"

#include <functional>

// A scene object that carries a callback and calls it when fired. Rendering never fires it.
class tglHandler : public tglobj {
public:
    using Callback = std::function<void(tglHandler&)>;

    // Empty: firing does nothing.
    Callback OnFire;

    tglHandler(std::int16_t id, Callback callback);

    // BeforeFire, then OnFire with the handler itself.
    virtual void Fire();
    virtual void BeforeFire();
};

// Fires once, when it is freed: by its owner's removal, its owner's destruction or the end of
// the scene. A fault of the callback cannot leave a destructor; it is kept for the frame
// (KeepPendingError) and the rest of the destruction goes on.
class tglOnDestroy : public tglHandler {
public:
    using tglHandler::tglHandler;
    ~tglOnDestroy() override;
};

// Gives the first child with id oldId the id newId without freeing it, held as before (owned,
// shared or linked), and makes it the first child. Nothing happens without such a child; other
// children with oldId stay as they are.
void Renumber(tcontainer* container, std::int16_t oldId, std::int16_t newId);

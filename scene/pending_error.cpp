/*
 * Keeps the first exception in a file-local slot until it is thrown.
 */
#include "pending_error.h"

namespace {

std::exception_ptr Pending;

}  // namespace

void KeepPendingError(std::exception_ptr error) noexcept
{
    if (!Pending)
        Pending = error;
}

void ThrowPendingError()
{
    if (!Pending)
        return;
    std::exception_ptr error = Pending;
    // Emptied first, because the rethrow does not return.
    Pending = nullptr;
    std::rethrow_exception(error);
}

bool HasPendingError() noexcept
{
    return Pending != nullptr;
}

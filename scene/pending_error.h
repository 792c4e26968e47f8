#pragma once
#include <exception>

// A fault raised where it cannot propagate: a destructor (a destruction callback, a Clear run by
// teardown) catches it and keeps it here, and the frame rethrows it once the traversal is done,
// so that it reaches the error box like any other frame fault and no tree is left half freed.
// Only the first fault is kept until it is thrown.
void KeepPendingError(std::exception_ptr error) noexcept;
// Throws the kept fault, if any, and empties the slot. The frame calls it after Render.
void ThrowPendingError();
bool HasPendingError() noexcept;

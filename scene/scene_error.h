#pragma once
#include <stdexcept>
#include <typeinfo>

// The library's own failures; what() is the fixed message callers and tests compare against.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Asking an object for an interface it does not implement.
class InterfaceCastError : public std::bad_cast {
public:
    const char* what() const noexcept override { return "Interface not supported"; }
};

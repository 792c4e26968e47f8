#pragma once
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

// The library's own failures; what() is the fixed message callers and tests compare against.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file the library reads could not be read; what() names the file.
class SceneIoError : public SceneError {
public:
    SceneIoError(std::string file, const std::string& what) : SceneError(what + ": " + file), file_(std::move(file)) {}
    const std::string& File() const noexcept { return file_; }

private:
    std::string file_;
};

// Asking an object for an interface it does not implement.
class InterfaceCastError : public std::bad_cast {
public:
    const char* what() const noexcept override { return "Interface not supported"; }
};

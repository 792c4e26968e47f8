#pragma once
#include <stdexcept>
#include <string>

// A failed assertion of the window, reported like any exception that leaves a handler.
class TAssertionFailed : public std::logic_error {
public:
    TAssertionFailed(const std::string& message, std::string source, int line)
        : std::logic_error(message + " (" + source + ", line " + std::to_string(line) + ")"),
          Source(std::move(source)), Line(line)
    {
    }
    std::string Source;
    int Line;
};

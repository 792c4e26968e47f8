#pragma once
#include <cstdint>
#include <stdexcept>
#include <string_view>

// A command line the program cannot run with; what() tells the user what was wrong.
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole of `text` read as a decimal number of type T within min..max: no spaces, no sign on an
// unsigned type, no hexadecimal, no "nan" or "inf". Anything else throws an OptionError naming `option`.
template <class T>
T ParseNumber(std::string_view option, std::string_view text, T min, T max);

extern template int ParseNumber<int>(std::string_view, std::string_view, int, int);
extern template std::uint64_t ParseNumber<std::uint64_t>(std::string_view, std::string_view, std::uint64_t,
                                                         std::uint64_t);
extern template double ParseNumber<double>(std::string_view, std::string_view, double, double);

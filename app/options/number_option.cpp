/*
 * Turns the text of an option into a number, or throws an OptionError that quotes the text and the
 * reason. The conversion must use up the whole text before the limits are compared, so "5x" is
 * refused rather than read as 5.
 */
#include "number_option.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>
#include <type_traits>

namespace {

template <class T>
std::string Shown(T value)
{
    // std::to_string would show 86400.0 as "86400.000000"; %g gives "86400".
    if constexpr (std::is_floating_point_v<T>) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    } else {
        return std::to_string(value);
    }
}

[[noreturn]] void Refuse(std::string_view option, std::string_view text, std::string_view why)
{
    throw OptionError(std::string(option) + ": '" + std::string(text) + "' " + std::string(why));
}

} // namespace

template <class T>
T ParseNumber(std::string_view option, std::string_view text, T min, T max)
{
    T value{};
    const char* const end = text.data() + text.size();
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<T>)
        read = std::from_chars(text.data(), end, value, std::chars_format::general);
    else
        read = std::from_chars(text.data(), end, value, 10);
    const std::string range = "(" + Shown(min) + " to " + Shown(max) + ")";
    // An overflowing number still has its digits consumed: for int, "99999999999" is reported as
    // out of range, while "99999999999x" stops before the end and is reported as not a whole
    // number.
    if (read.ec == std::errc::result_out_of_range && read.ptr == end)
        Refuse(option, text, "is out of range " + range);
    if (text.empty() || read.ec != std::errc{} || read.ptr != end)
        Refuse(option, text, std::is_floating_point_v<T> ? "is not a number" : "is not a whole number");
    // from_chars accepts "nan" and "inf", and a NaN would pass both comparisons below.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value))
            Refuse(option, text, "is not a number");
    if (value < min || value > max)
        Refuse(option, text, "is out of range " + range);
    return value;
}

// The template's body is visible only here, so another number type needs a line here and its
// extern twin in the header.
template int ParseNumber<int>(std::string_view, std::string_view, int, int);
template std::uint64_t ParseNumber<std::uint64_t>(std::string_view, std::string_view, std::uint64_t, std::uint64_t);
template double ParseNumber<double>(std::string_view, std::string_view, double, double);

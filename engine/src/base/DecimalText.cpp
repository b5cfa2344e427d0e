/*
 * Converts between doubles and decimal text without regard to the locale, through charconv where
 * the library supports it for floating point and through strtod and snprintf elsewhere.
 */
#include "mk/base/DecimalText.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace mk {

#if defined(__cpp_lib_to_chars)

std::from_chars_result DecimalText::parse(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::string DecimalText::shortest(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

#else

// A library without floating-point charconv runs where the locale is always "C" (the browser), so
// strtod and printf read and write the same decimal point as from_chars and to_chars.
std::from_chars_result DecimalText::parse(const char* first, const char* last, double& value) {
    // The copy supplies the terminating zero that strtod needs.
    const std::string text(first, last);
    const bool hexadecimal = text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // strtod would skip leading spaces, accept a plus sign and read 0x10 as 16; from_chars does
    // none of these, so such text is refused first.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' || hexadecimal)
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    // Carries the stopping point over from the copy to the caller's own buffer.
    const char* stop = first + (end - text.c_str());
    // As with from_chars, the caller's value stays untouched on a range error.
    if (errno == ERANGE)
        return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

std::string DecimalText::shortest(double value) {
    char buffer[64];
    // Seventeen significant digits identify any finite double, and fewer often do: 0.1 is done
    // after one digit.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    return buffer;
}

#endif

} // namespace mk

#pragma once

#include <charconv>
#include <string>

namespace mk {

/// Decimal numbers to and from text the same way everywhere, whatever the C locale: through
/// std::from_chars and std::to_chars where the standard library has them for floating point, and
/// through a locale-free equivalent where it has not (the browser build's library).
class DecimalText {
public:
    /// Reads a double at the start of [first, last) as std::from_chars does in its general format:
    /// no leading blanks or '+', an out-of-range value reports std::errc::result_out_of_range.
    static std::from_chars_result parse(const char* first, const char* last, double& value);
    /// The shortest text that reads back as the same double; whole numbers have no fraction.
    static std::string shortest(double value);
};

} // namespace mk

#pragma once

#include <cstdint>
#include <string_view>

/// Strict reading of numbers typed by a user: the whole text must be the number, nothing around it.
///
/// Unlike `strtol` and `atof` these never accept a prefix of junk ("12abc"), blanks, or a value out
/// of range, and never depend on the locale.
class NumberText {
public:
    /// A decimal integer, optionally signed.
    static bool toInt64(std::string_view text, std::int64_t& out);
    /// A non-negative decimal integer without a sign.
    static bool toUInt64(std::string_view text, std::uint64_t& out);
    /// A finite decimal number ("12", "-0.5", "1e3"); no "nan" or "inf".
    static bool toFiniteDouble(std::string_view text, double& out);
};

/*
 * Accepts a text as a number only when the parser succeeds and stops exactly at the text's end.
 */
#include "NumberText.h"

#include "mk/base/DecimalText.h"

#include <charconv>
#include <cmath>

namespace {

template <class T> bool readWhole(std::string_view text, T& out) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [last, status] = std::from_chars(text.data(), end, out);
    // For "12abc" the parser succeeds but stops at 'a', so the text is refused. By then `out`
    // already holds 12, so callers must not use it after false.
    return status == std::errc() && last == end;
}

} // namespace

bool NumberText::toInt64(std::string_view text, std::int64_t& out) {
    // from_chars takes no '+'; a user may still write one.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return readWhole(text, out);
}

bool NumberText::toUInt64(std::string_view text, std::uint64_t& out) {
    // from_chars would read "-1" as a huge unsigned value.
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return false;
    }
    return readWhole(text, out);
}

bool NumberText::toFiniteDouble(std::string_view text, double& out) {
    // "+-5" keeps its plus and fails; stripped, it would pass as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    // Parsed into a local, so `out` keeps its old value when the text is refused.
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [last, status] = mk::DecimalText::parse(text.data(), end, value);
    if (text.empty() || status != std::errc() || last != end || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

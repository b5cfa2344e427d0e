#pragma once

#include <string>

namespace mk {

/// UTF-8 → UTF-16, as Java strings hold text. Bytes that are not valid UTF-8 become U+FFFD, so any
/// input converts; characters beyond the basic plane (emoji) become surrogate pairs.
std::u16string utf8ToUtf16(const std::string& text);

} // namespace mk

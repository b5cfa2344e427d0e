// Reduces arbitrary bytes as an HTML page. Besides not crashing, the title and the text are always
// UTF-8 that a label can take: no invalid sequence, no control character but the text's line breaks.
#include "mk/web/PageText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool labelText(const std::string& text, bool lineBreaks) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char lead = *p;
        std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
        if (length == 0 || std::size_t(end - p) < length) {
            return false;
        }
        if (length == 1 && lead < 0x20 && !(lineBreaks && lead == '\n')) {
            return false;
        }
        for (std::size_t i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
        }
        p += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mk::PageText page = mk::PageText::fromHtml(std::string(reinterpret_cast<const char*>(data), size));
    if (!labelText(page.title, false) || !labelText(page.text, true)) {
        std::abort();
    }
    return 0;
}

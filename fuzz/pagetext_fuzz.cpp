// Reads arbitrary bytes as an HTML page. Besides not crashing, what the view is handed always holds:
// the title and every run are UTF-8 that a label can take (no invalid sequence, no control
// character); a run is text on one line or one or two line breaks; no block is empty or starts or
// ends with a break or a space; links are web addresses; sizes and levels are in their ranges; the
// plain text is the blocks' text; and a cut page is the beginning of the whole one, within its cap.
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

bool isBreak(const std::string& text) {
    return text == "\n" || text == "\n\n";
}

bool isWebAddress(const std::string& link) {
    std::string scheme;
    for (std::size_t k = 0; k < link.size() && k < 8; ++k) {
        scheme += char(link[k] >= 'A' && link[k] <= 'Z' ? link[k] - 'A' + 'a' : link[k]);
    }
    if (scheme.compare(0, 7, "http://") != 0 && scheme != "https://") {
        return false;
    }
    for (char c : link) {
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            return false;
        }
    }
    return true;
}

bool wellFormedBlock(const mk::PageBlock& block) {
    if (block.spans.empty() || isBreak(block.spans.front().text) || isBreak(block.spans.back().text) ||
        block.spans.front().text[0] == ' ' || block.spans.back().text.back() == ' ') {
        return false;
    }
    for (const mk::PageSpan& span : block.spans) {
        bool oneLine = span.text.find('\n') == std::string::npos;
        if (span.text.empty() || !labelText(span.text, true) || !(oneLine || isBreak(span.text)) ||
            (!span.link.empty() && !isWebAddress(span.link))) {
            return false;
        }
    }
    bool sized = block.fontSize == 0;
    for (float size : mk::PageText::FONT_SIZES) {
        sized = sized || block.fontSize == size;
    }
    bool levelled = block.kind == mk::PageBlock::Kind::PARAGRAPH ? block.level == 0
                    : block.kind == mk::PageBlock::Kind::HEADING ? block.level >= 1 && block.level <= 6
                                                                 : block.level >= 1;
    return sized && levelled;
}

std::string joined(const mk::PageText& page) {
    std::string text;
    for (const mk::PageBlock& block : page.blocks) {
        text += text.empty() ? "" : "\n";
        for (const mk::PageSpan& span : block.spans) {
            text += span.text;
        }
    }
    return text;
}

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string html(reinterpret_cast<const char*>(data), size);
    mk::PageText page = mk::PageText::fromHtml(html);
    check(labelText(page.title, false) && labelText(page.text, true));
    for (const mk::PageBlock& block : page.blocks) {
        check(wellFormedBlock(block));
    }
    check(page.text == joined(page));

    std::size_t cap = size / 4;
    mk::PageText cut = mk::PageText::fromHtml(html, cap);
    std::size_t kept = 0;
    for (const mk::PageBlock& block : cut.blocks) {
        check(wellFormedBlock(block));
        for (const mk::PageSpan& span : block.spans) {
            kept += span.text.size();
        }
    }
    check(kept <= cap && page.text.compare(0, cut.text.size(), cut.text) == 0);
    return 0;
}

#include "PageBlockBuilder.h"

#include <algorithm>
#include <cstdint>

namespace mk {

namespace {

// The code point of the UTF-8 character starting at `text` (0 for a stray byte).
std::uint32_t codePointAt(const char* text, std::size_t length) {
    auto byte = [text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    if (length >= 3 && (byte(0) & 0xF0) == 0xE0) {
        return (std::uint32_t(byte(0) & 0x0F) << 12) | (std::uint32_t(byte(1) & 0x3F) << 6) |
               (byte(2) & 0x3F);
    }
    if (length >= 4 && (byte(0) & 0xF8) == 0xF0) {
        return (std::uint32_t(byte(0) & 0x07) << 18) | (std::uint32_t(byte(1) & 0x3F) << 12) |
               (std::uint32_t(byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    }
    return byte(0) < 0x80 ? byte(0) : 0;
}

// Scripts written without spaces (CJK, kana, full-width forms).
bool isWide(std::uint32_t cp) {
    return cp >= 0x2E80;
}

// The code point of the last character of `text`.
std::uint32_t lastCodePoint(const std::string& text) {
    std::size_t at = text.size();
    while (at > 0 && (static_cast<unsigned char>(text[at - 1]) & 0xC0) == 0x80) {
        --at;
    }
    return at == 0 ? 0 : codePointAt(text.data() + at - 1, text.size() - at + 1);
}

} // namespace

void PageBlockBuilder::endBlock() {
    open_ = false;
    spacePending_ = false;
    breaksPending_ = 0;
}

void PageBlockBuilder::lineBreak() {
    if (open_) {
        breaksPending_ = std::min(breaksPending_ + 1, 2);
        spacePending_ = false;
    }
}

void PageBlockBuilder::append(const char* text, std::size_t length, const PageSpan& style) {
    if (isFull() || length == 0) {
        return;
    }
    if (!open_) {
        blocks_.push_back(next_);
        open_ = true;
        spacePending_ = false;
        breaksPending_ = 0;
    }
    if (size_ + std::size_t(breaksPending_) + (spacePending_ ? 1 : 0) >= maxText_) {
        full_ = true; // no room left for text after the break or space
        return;
    }
    for (; breaksPending_ > 0; --breaksPending_) {
        add("\n", 1, style);
    }
    if (spacePending_) {
        // A line break in the source between two Japanese characters is no space: the text has none.
        // Nor does a line start with a space.
        const std::string& before = blocks_.back().spans.back().text;
        bool betweenWide = isWide(lastCodePoint(before)) && isWide(codePointAt(text, length));
        if (!betweenWide && before.back() != '\n') {
            add(" ", 1, style);
        }
        spacePending_ = false;
    }
    std::size_t room = maxText_ - size_;
    if (length > room) {
        // Cut at a character: back over continuation bytes. Nothing after the cut is taken, not
        // even a shorter character that would fit.
        full_ = true;
        length = room;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    if (length > 0) {
        add(text, length, style);
    }
}

void PageBlockBuilder::add(const char* text, std::size_t length, const PageSpan& style) {
    std::vector<PageSpan>& spans = blocks_.back().spans;
    // A line break stands in a span of its own, so that a span is always text on one line.
    bool isBreak = text[0] == '\n';
    bool lastIsBreak = !spans.empty() && spans.back().text[0] == '\n';
    if (spans.empty() || isBreak != lastIsBreak || (!isBreak && !spans.back().sameStyle(style))) {
        spans.push_back(style);
        spans.back().text.clear();
    }
    spans.back().text.append(text, length);
    size_ += length;
}

std::vector<PageBlock> PageBlockBuilder::finish() {
    endBlock();
    return std::move(blocks_);
}

} // namespace mk

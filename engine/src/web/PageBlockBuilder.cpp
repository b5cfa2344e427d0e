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

// How much of `text` fits in `room` bytes, cut at a character. Nothing after the cut is taken, not
// even a shorter character that would fit.
std::size_t fitting(const char* text, std::size_t length, std::size_t room) {
    if (length <= room) {
        return length;
    }
    while (room > 0 && (static_cast<unsigned char>(text[room]) & 0xC0) == 0x80) {
        --room;
    }
    return room;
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
    bool opening = !open_;
    int breaks = opening ? 0 : breaksPending_;
    // A line does not start with a space.
    bool space = !opening && spacePending_ && breaks == 0 && spaceBefore(text, length);
    std::size_t before = std::size_t(breaks) + (space ? 1 : 0);
    if (size_ + before >= maxText_) {
        full_ = true; // no room left for text after the break or space
        return;
    }
    std::size_t fitted = fitting(text, length, maxText_ - size_ - before);
    if (fitted < length) {
        full_ = true;
    }
    // When not even one character fits, neither a block nor a break or a space is started for it:
    // a block never ends with them, nor stands empty.
    if (fitted == 0) {
        return;
    }
    if (opening) {
        blocks_.push_back(next_);
        open_ = true;
    }
    for (int k = 0; k < breaks; ++k) {
        add("\n", 1, style);
    }
    if (space) {
        add(" ", 1, style);
    }
    breaksPending_ = 0;
    spacePending_ = false;
    add(text, fitted, style);
}

bool PageBlockBuilder::spaceBefore(const char* text, std::size_t length) const {
    // A line break in the source between two Japanese characters is no space: the text has none.
    const std::string& before = blocks_.back().spans.back().text;
    return !(isWide(lastCodePoint(before)) && isWide(codePointAt(text, length)));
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

#pragma once

#include "mk/web/PageBlock.h"

#include <string>
#include <vector>

namespace mk {

/// Collects a page's text into blocks as it is read: white space collapses, line breaks come from
/// the markup only, and a block without text is never kept.
class PageBlockBuilder {
public:
    /// Stops taking text once the blocks hold `maxText` bytes of it.
    explicit PageBlockBuilder(std::size_t maxText) : maxText_(maxText) {}

    /// Where the next text goes when no block is open: a block of this shape (its spans unused).
    void setNextBlock(const PageBlock& shape) { next_ = shape; }
    /// Whether text goes into an open block (else the next text starts one from the next shape).
    bool isBlockOpen() const { return open_; }
    /// Ends the block being built (a block element starts or ends).
    void endBlock();

    void space() { spacePending_ = true; }
    /// A <br>: the next text starts a new line (two in a row leave one empty line, more do nothing).
    void lineBreak();
    /// Adds `length` bytes of UTF-8 text (no white space or control characters) in the style of `span`
    /// (its text unused).
    void append(const char* text, std::size_t length, const PageSpan& style);

    /// Whether the blocks hold `maxText` bytes of text: nothing more is taken.
    bool isFull() const { return full_ || size_ >= maxText_; }
    /// The blocks, the open one ended.
    std::vector<PageBlock> finish();

private:
    void add(const char* text, std::size_t length, const PageSpan& style);
    /// Whether a space in the source between the open block's text and `text` is one in the text.
    bool spaceBefore(const char* text, std::size_t length) const;

    std::vector<PageBlock> blocks_;
    PageBlock next_;
    bool open_ = false;
    bool spacePending_ = false;
    int breaksPending_ = 0;
    std::size_t size_ = 0;
    bool full_ = false;
    std::size_t maxText_;
};

} // namespace mk

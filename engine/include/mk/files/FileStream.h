#pragma once

#include <cstddef>

namespace mk {

/// A file opened for reading a piece at a time, for readers that need only parts of a large file at
/// once: a font face reads its tables and glyphs as it draws them, and the file's bytes need not all
/// be in memory for that.
class FileStream {
public:
    virtual ~FileStream() = default;

    /// The file's size in bytes when it was opened.
    virtual std::size_t size() const = 0;
    /// Reads up to `count` bytes from `offset` into `to`; how many it read: fewer at the end, 0 past it
    /// or when the file cannot be read.
    virtual std::size_t read(std::size_t offset, void* to, std::size_t count) = 0;
};

} // namespace mk

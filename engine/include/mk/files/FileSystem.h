#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace mk {

/// The file operations the engine's reads, removals and atomic writes are made of.
///
/// This class is the real thing, straight onto POSIX calls. It exists as a layer so that a test can
/// install a subclass that fails or "crashes" at a chosen step (see tests/support: `FaultyFileSystem`) and
/// check that no save is lost or torn. Every failing operation returns false (or -1) and leaves the reason in
/// `errno`.
class FileStream;

class FileSystem {
public:
    virtual ~FileSystem();

    /// The layer in use: the POSIX one unless a test installed another.
    static FileSystem& current();
    /// Makes `fileSystem` the layer in use and returns the one it replaces; null puts back the
    /// POSIX layer. The layer is borrowed: it must outlive its installation.
    static FileSystem* install(FileSystem* fileSystem);

    /// Reads a whole regular file, at most `maxBytes` of it; a larger file fails with EFBIG, a
    /// folder or device with EISDIR or EINVAL.
    virtual bool readFile(const std::string& path, std::string& out, std::size_t maxBytes);
    /// Opens a whole regular file of at most `maxBytes` for reading a piece at a time; null as
    /// `readFile` fails.
    virtual std::unique_ptr<FileStream> openFile(const std::string& path, std::size_t maxBytes);
    /// Creates and opens a new, uniquely named file in the folder of `targetPath`; returns its
    /// descriptor and its path in `temporaryPath`, or -1.
    virtual int createTemporary(const std::string& targetPath, std::string& temporaryPath);
    /// Writes all of `data`, retrying short writes.
    virtual bool write(int fd, const char* data, std::size_t size);
    /// Forces what was written to `fd` onto the disk.
    virtual bool sync(int fd);
    /// Closes `fd`; the descriptor is gone even when this fails.
    virtual bool close(int fd);
    /// Renames `from` to `to`, replacing `to` in one step.
    virtual bool rename(const std::string& from, const std::string& to);
    /// Forces a folder's entries (a rename into it) onto the disk. A file system that cannot sync
    /// folders at all counts as success.
    virtual bool syncDirectory(const std::string& directory);
    /// Removes a file.
    virtual bool remove(const std::string& path);
};

} // namespace mk

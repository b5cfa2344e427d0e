#pragma once

#include "mk/files/FileSystem.h"

#include <cerrno>
#include <map>
#include <string>
#include <vector>

namespace mk {

/// A file-system layer for tests that makes chosen operations fail, or stops dead as a crashed
/// process would, and otherwise behaves as the real one.
///
/// A failed write first writes half of its buffer (a disk that filled up mid-way), so a test sees
/// what a torn temporary file does. A "crash" freezes the disk as it is: every later operation does
/// nothing and fails, including the writer's own clean-up, so what stays on disk is what a real crash
/// would leave. Descriptors are still released so a test does not run out of them.
///
///     mk::FaultyFileSystem faulty;
///     mk::FileSystem* previous = mk::FileSystem::install(&faulty);
///     faulty.failOn(mk::FaultyFileSystem::Operation::RENAME);
///     EXPECT_FALSE(mk::PropertyList::writeFile(data, path));   // the old file is still whole
///     mk::FileSystem::install(previous);
class FaultyFileSystem : public FileSystem {
public:
    enum class Operation { READ, CREATE, WRITE, SYNC, CLOSE, RENAME, SYNC_DIRECTORY, REMOVE };

    /// Makes the `nth` call of `operation` from now on (1 = the next one) fail with `error`.
    void failOn(Operation operation, int nth = 1, int error = EIO);
    /// Makes the next `times` reads of `path` fail with EIO, as a bad spot on the disk would.
    void failReadsOf(const std::string& path, int times);
    /// Lets `steps` more operations run, then stops: every later operation does nothing and fails.
    void crashAfter(int steps);
    /// Whether the crash set with `crashAfter` has happened.
    bool hasCrashed() const { return crashed_; }
    /// Every operation asked for so far, in order, failed ones included.
    const std::vector<Operation>& operations() const { return operations_; }
    /// Forgets the faults, the crash and the operations seen.
    void reset();

    bool readFile(const std::string& path, std::string& out, std::size_t maxBytes) override;
    int createTemporary(const std::string& targetPath, std::string& temporaryPath) override;
    bool write(int fd, const char* data, std::size_t size) override;
    bool sync(int fd) override;
    bool close(int fd) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool syncDirectory(const std::string& directory) override;
    bool remove(const std::string& path) override;

private:
    struct Fault {
        int remaining;
        int error;
    };
    /// Counts the call; true when it must fail (errno is then set).
    bool shouldFail(Operation operation);

    std::map<Operation, std::vector<Fault>> faults_;
    std::map<std::string, int> unreadable_;
    std::vector<Operation> operations_;
    int stepsBeforeCrash_ = -1;
    bool crashed_ = false;
};

} // namespace mk

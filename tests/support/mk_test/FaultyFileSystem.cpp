/*
 * Puts a decision in front of each file operation: shouldFail() records the call and says whether
 * it fails, and if not the real implementation does the work. Planned faults, unreadable paths and
 * the crash countdown are kept until reset().
 */
#include "mk_test/FaultyFileSystem.h"

#include <cerrno>

namespace mk {

void FaultyFileSystem::failOn(Operation operation, int nth, int error) {
    // Faults add up, each with its own countdown from the moment it is set.
    faults_[operation].push_back(Fault{nth, error});
}

void FaultyFileSystem::failReadsOf(const std::string& path, int times) {
    // Replaces an earlier count for the same path instead of adding to it.
    unreadable_[path] = times;
}

void FaultyFileSystem::crashAfter(int steps) {
    stepsBeforeCrash_ = steps;
}

void FaultyFileSystem::reset() {
    faults_.clear();
    unreadable_.clear();
    operations_.clear();
    stepsBeforeCrash_ = -1;
    crashed_ = false;
}

// After crashAfter(2), two calls take the counter from 2 to 0 and go on; the third finds 0 and
// crashes. From then on planned faults are no longer counted down.
bool FaultyFileSystem::shouldFail(Operation operation) {
    operations_.push_back(operation);
    if (!crashed_ && stepsBeforeCrash_ >= 0) {
        if (stepsBeforeCrash_ == 0) {
            crashed_ = true;
        } else {
            --stepsBeforeCrash_;
        }
    }
    if (crashed_) {
        errno = EIO;
        return true;
    }
    bool fail = false;
    // There is no early exit, so all faults of this operation count the call. A spent one drops
    // below zero and stays quiet.
    for (Fault& fault : faults_[operation]) {
        if (--fault.remaining == 0) {
            errno = fault.error;
            fail = true;
        }
    }
    return fail;
}

bool FaultyFileSystem::readFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    if (shouldFail(Operation::READ)) {
        return false;
    }
    // Looked up after shouldFail(), so a read that has already failed does not use up one of the
    // path's failures.
    auto unreadable = unreadable_.find(path);
    if (unreadable != unreadable_.end() && unreadable->second > 0) {
        --unreadable->second;
        errno = EIO;
        return false;
    }
    return FileSystem::readFile(path, out, maxBytes);
}

int FaultyFileSystem::createTemporary(const std::string& targetPath, std::string& temporaryPath) {
    if (shouldFail(Operation::CREATE)) {
        return -1;
    }
    return FileSystem::createTemporary(targetPath, temporaryPath);
}

bool FaultyFileSystem::write(int fd, const char* data, std::size_t size) {
    if (shouldFail(Operation::WRITE)) {
        if (!crashed_) {
            // The partial write may change errno, so the planned error is kept and put back for
            // the caller.
            int error = errno;
            FileSystem::write(fd, data, size / 2);
            errno = error;
        }
        return false;
    }
    return FileSystem::write(fd, data, size);
}

bool FaultyFileSystem::sync(int fd) {
    if (shouldFail(Operation::SYNC)) {
        return false;
    }
    return FileSystem::sync(fd);
}

bool FaultyFileSystem::close(int fd) {
    if (shouldFail(Operation::CLOSE)) {
        // The descriptor is really closed even after a crash, and the planned errno must survive
        // that call.
        int error = errno;
        FileSystem::close(fd);
        errno = error;
        return false;
    }
    return FileSystem::close(fd);
}

bool FaultyFileSystem::rename(const std::string& from, const std::string& to) {
    if (shouldFail(Operation::RENAME)) {
        return false;
    }
    return FileSystem::rename(from, to);
}

bool FaultyFileSystem::syncDirectory(const std::string& directory) {
    if (shouldFail(Operation::SYNC_DIRECTORY)) {
        return false;
    }
    return FileSystem::syncDirectory(directory);
}

bool FaultyFileSystem::remove(const std::string& path) {
    if (shouldFail(Operation::REMOVE)) {
        return false;
    }
    return FileSystem::remove(path);
}

} // namespace mk

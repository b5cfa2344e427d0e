#include "mk/files/FileSystem.h"

#include "mk/files/FileStream.h"

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mk {

namespace {

FileSystem& posixFileSystem() {
    static FileSystem fileSystem;
    return fileSystem;
}

FileSystem* installed = nullptr;

/// A descriptor of the regular file at `path` of at most `maxBytes`, its size in `size`; -1 with errno
/// set otherwise (EISDIR or EINVAL for what is not a regular file, EFBIG for a larger one).
int openRegularFile(const std::string& path, std::size_t maxBytes, std::size_t& size) {
    // Non-blocking open: a named pipe put where a save should be must not hang the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        error = EFBIG;
    }
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    size = static_cast<std::size_t>(info.st_size);
    return fd;
}

/// A regular file read at offsets, so that readers of different parts never disturb each other.
class DescriptorStream : public FileStream {
public:
    DescriptorStream(int fd, std::size_t size) : fd_(fd), size_(size) {}
    ~DescriptorStream() override { ::close(fd_); }
    DescriptorStream(const DescriptorStream&) = delete;
    DescriptorStream& operator=(const DescriptorStream&) = delete;

    std::size_t size() const override { return size_; }
    std::size_t read(std::size_t offset, void* to, std::size_t count) override {
        std::size_t done = 0;
        while (done < count) {
            ssize_t got = ::pread(fd_, static_cast<char*>(to) + done, count - done, off_t(offset + done));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

private:
    int fd_;
    std::size_t size_;
};

} // namespace

FileSystem::~FileSystem() = default;

FileSystem& FileSystem::current() {
    return installed ? *installed : posixFileSystem();
}

FileSystem* FileSystem::install(FileSystem* fileSystem) {
    FileSystem* previous = installed;
    installed = fileSystem;
    return previous;
}

bool FileSystem::readFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    std::size_t size = 0;
    int fd = openRegularFile(path, maxBytes, size);
    if (fd < 0) {
        return false;
    }
    // The size may change while we read, so the bound is checked again on what actually arrives.
    std::string bytes;
    bytes.reserve(size);
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        ssize_t count = ::read(fd, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        if (count == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(count) > maxBytes) {
            ::close(fd);
            errno = EFBIG;
            return false;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(count));
    }
    ::close(fd);
    out = std::move(bytes);
    return true;
}

std::unique_ptr<FileStream> FileSystem::openFile(const std::string& path, std::size_t maxBytes) {
    std::size_t size = 0;
    int fd = openRegularFile(path, maxBytes, size);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<DescriptorStream>(fd, size);
}

int FileSystem::createTemporary(const std::string& targetPath, std::string& temporaryPath) {
    std::string pattern = targetPath + ".tmp.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) {
        temporaryPath = name.data();
    }
    return fd;
}

bool FileSystem::write(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t count = ::write(fd, data, size);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            if (count == 0) {
                errno = EIO;
            }
            return false;
        }
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

bool FileSystem::sync(int fd) {
    return ::fsync(fd) == 0;
}

bool FileSystem::close(int fd) {
    // On Linux the descriptor is released even when close reports EINTR; retrying could close another.
    return ::close(fd) == 0 || errno == EINTR;
}

bool FileSystem::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool FileSystem::syncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

bool FileSystem::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

} // namespace mk

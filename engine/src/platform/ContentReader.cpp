/*
 * Serves content as a stream from memory: open has read fetch the bytes, within the caller's
 * limit, and returns null if that fails.
 */
#include "mk/platform/ContentReader.h"

#include "mk/files/FileStream.h"

#include <algorithm>
#include <cstring>

namespace mk {

namespace {

class BytesStream : public FileStream {
public:
    explicit BytesStream(std::string bytes) : bytes_(std::move(bytes)) {}

    std::size_t size() const override { return bytes_.size(); }
    std::size_t read(std::size_t offset, void* to, std::size_t count) override {
        // This check must come before the subtraction, which would wrap for an offset past the
        // end. With 10 bytes, offset 8 and count 5, 2 bytes are copied.
        if (offset >= bytes_.size()) {
            return 0;
        }
        std::size_t done = std::min(count, bytes_.size() - offset);
        std::memcpy(to, bytes_.data() + offset, done);
        return done;
    }

private:
    std::string bytes_;
};

} // namespace

std::unique_ptr<FileStream> ContentReader::open(const std::string& path, std::size_t maxBytes,
                                                std::string& error) const {
    std::string bytes;
    if (!read(path, bytes, maxBytes, error)) {
        return nullptr;
    }
    return std::make_unique<BytesStream>(std::move(bytes));
}

} // namespace mk

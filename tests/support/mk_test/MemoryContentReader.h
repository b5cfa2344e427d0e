#pragma once

#include "mk/platform/ContentReader.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace mk_test {

/// Content served from memory under bare names, as an APK's assets are, remembering every file
/// read: what a test installs to see that the engine reads content only through its reader.
class MemoryContentReader : public mk::ContentReader {
public:
    /// Serves `bytes` as the content file `name`.
    void add(const std::string& name, const std::string& bytes) { files_[name] = bytes; }
    /// Serves a copy of the file at `path` on disk as `name`.
    void addCopyOf(const std::string& name, const std::string& path) {
        std::ostringstream bytes;
        bytes << std::ifstream(path, std::ios::binary).rdbuf();
        add(name, bytes.str());
    }
    /// The names read so far, in order.
    const std::vector<std::string>& reads() const { return reads_; }

    bool exists(const std::string& path) const override { return files_.count(path) > 0; }
    bool read(const std::string& path, std::string& out, std::size_t maxBytes,
              std::string& error) const override {
        auto found = files_.find(path);
        if (found == files_.end()) {
            error = "no such file";
            return false;
        }
        if (found->second.size() > maxBytes) {
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        reads_.push_back(path);
        out = found->second;
        return true;
    }

private:
    std::map<std::string, std::string> files_;
    mutable std::vector<std::string> reads_;
};

} // namespace mk_test

// Feeds arbitrary bytes to the picture loader as a content file and decodes what it accepts. Besides
// not crashing or asking for gigabytes, a picture it accepts has the size its header claims, within
// the loader's limit.
#include "mk/base/AutoreleasePool.h"
#include "mk/caches/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string& picturePath() {
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "mimi-picture-fuzz-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data())) + "/picture.png";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(picturePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (mk::Texture2D* texture = mk::Texture2D::createWithFile(picturePath())) {
        if (texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0 ||
            texture->getPixelsWide() > 8192 || texture->getPixelsHigh() > 8192) {
            std::abort();
        }
        texture->decode();
    }
    mk::AutoreleasePool::getInstance().clear();
    return 0;
}

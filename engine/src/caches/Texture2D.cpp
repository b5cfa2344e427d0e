#include "mk/caches/Texture2D.h"

#include "mk/base/Log.h"
#include "mk/files/FileUtils.h"

#include "backends/Backend.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>

namespace mk {

namespace {

std::atomic<unsigned long long> nextTextureId{1};

// The decoder believes the size a file claims: a few hundred bytes that say 100000 x 100000 would
// have it ask for 40 GB. The largest sheet the game ships is under 2700 pixels a side.
constexpr std::uint32_t MAX_PICTURE_SIDE = 8192;

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Pictures are PNG files, whose size stands in the fixed header before any pixel data; a file
// whose size cannot be read there is not decoded at all.
bool sizeAllowsDecoding(const std::string& bytes, std::string& reason) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 24 || std::memcmp(header, signature, sizeof signature) != 0 ||
        std::memcmp(header + 12, "IHDR", 4) != 0) {
        reason = "not a PNG picture";
        return false;
    }
    std::uint32_t width = bigEndian32(header + 16);
    std::uint32_t height = bigEndian32(header + 20);
    if (width == 0 || height == 0 || width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE) {
        reason = std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                 std::to_string(MAX_PICTURE_SIDE) + " a side";
        return false;
    }
    return true;
}

} // namespace

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    std::string bytes, error;
    Texture2D* texture = nullptr;
    if (FileUtils::getInstance().readFile(fullPath, bytes, std::numeric_limits<std::size_t>::max(), error) &&
        sizeAllowsDecoding(bytes, error)) {
        texture = backend::decodeTexture(bytes, error);
    }
    if (!texture) {
        logTagged(Log::Priority::WARN, "engine", "image not readable: %s (%s)", fullPath.c_str(),
                  error.c_str());
        return nullptr;
    }
    texture->path_ = fullPath;
    return texture;
}

Texture2D* Texture2D::createWithImage(std::unique_ptr<TextureImage> image, int width, int height,
                                      bool opaque) {
    if (!image) {
        return nullptr;
    }
    auto* texture = new Texture2D(std::move(image), width, height, opaque);
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D(std::unique_ptr<TextureImage> image, int width, int height, bool opaque)
    : image_(std::move(image)), width_(width), height_(height), uniqueId_(nextTextureId++), opaque_(opaque) {}

Texture2D::~Texture2D() = default;

} // namespace mk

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
bool sizeAllowsDecoding(const std::string& bytes, int& width, int& height, std::string& reason) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 24 || std::memcmp(header, signature, sizeof signature) != 0 ||
        std::memcmp(header + 12, "IHDR", 4) != 0) {
        reason = "not a PNG picture";
        return false;
    }
    std::uint32_t wide = bigEndian32(header + 16);
    std::uint32_t high = bigEndian32(header + 20);
    if (wide == 0 || high == 0 || wide > MAX_PICTURE_SIDE || high > MAX_PICTURE_SIDE) {
        reason = std::to_string(wide) + " x " + std::to_string(high) + " pixels, more than " +
                 std::to_string(MAX_PICTURE_SIDE) + " a side";
        return false;
    }
    width = int(wide);
    height = int(high);
    return true;
}

} // namespace

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    std::string bytes, error;
    int width = 0, height = 0;
    if (!FileUtils::getInstance().readFile(fullPath, bytes, std::numeric_limits<std::size_t>::max(), error) ||
        !sizeAllowsDecoding(bytes, width, height, error)) {
        logTagged(Log::Priority::WARN, "engine", "image not readable: %s (%s)", fullPath.c_str(),
                  error.c_str());
        return nullptr;
    }
    Texture2D* texture =
        createWithImage(backend::imageOfFile(std::move(bytes), fullPath, width, height), width, height);
    texture->path_ = fullPath;
    return texture;
}

Texture2D* Texture2D::createWithImage(std::unique_ptr<TextureImage> image, int width, int height) {
    if (!image) {
        return nullptr;
    }
    auto* texture = new Texture2D(std::move(image), width, height);
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D(std::unique_ptr<TextureImage> image, int width, int height)
    : image_(std::move(image)), width_(width), height_(height), uniqueId_(nextTextureId++) {}

Texture2D::~Texture2D() = default;

} // namespace mk

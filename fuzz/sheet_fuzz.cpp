// Loads arbitrary bytes as a sprite sheet over a real 64 x 32 atlas. Besides not crashing, every
// frame it keeps lies on the atlas with finite numbers, so drawing it can never ask for millions
// of quads or convert a NaN to a pixel.
#include "mk/base/AutoreleasePool.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/files/FileUtils.h"
#include "mk/files/PropertyList.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string& folder() {
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "mimi-sheet-fuzz-XXXXXX").string();
        std::string made = std::string(::mkdtemp(pattern.data())) + "/";
        SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(atlas, (made + "tex_fuzz.png").c_str());
        SDL_FreeSurface(atlas);
        mk::FileUtils::getInstance().setSearchPaths({made});
        return made;
    }();
    return path;
}

bool finite(float a, float b) {
    return std::isfinite(a) && std::isfinite(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(folder() + "tex_fuzz.plist", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    mk::SpriteFrameCache& frames = mk::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("tex_fuzz.plist");
    // The names the sheet declares; those the cache kept are checked.
    mk::PropertyList::ReadResult sheet =
        mk::PropertyList::readString(std::string(reinterpret_cast<const char*>(data), size));
    auto declared = sheet.root.find("frames");
    mk::ValueMap names = declared == sheet.root.end() ? mk::ValueMap() : declared->second.asValueMap();
    for (const auto& entry : names) {
        mk::SpriteFrame* frame = frames.getSpriteFrameByName(entry.first);
        if (!frame) {
            continue;
        }
        const mk::Rect& r = frame->getRect();
        float w = frame->isRotated() ? r.size.height : r.size.width;
        float h = frame->isRotated() ? r.size.width : r.size.height;
        if (!finite(r.origin.x, r.origin.y) || !finite(w, h) || r.origin.x < 0 || r.origin.y < 0 || w < 0 ||
            h < 0 || r.origin.x + w > 64 || r.origin.y + h > 32 ||
            !finite(frame->getOffset().x, frame->getOffset().y) ||
            !finite(frame->getOriginalSize().width, frame->getOriginalSize().height)) {
            std::abort();
        }
    }
    frames.removeSpriteFramesFromFile("tex_fuzz.plist");
    mk::AutoreleasePool::getInstance().clear();
    return 0;
}

#include "mk/caches/TextureCache.h"

#include "mk/base/Log.h"
#include "mk/files/FileUtils.h"

namespace mk {

namespace {
// The same file asked for under two names (a bare name and a path along the search path) is one texture.
std::string keyFor(const std::string& name) {
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    return full.empty() ? name : full;
}
} // namespace

Texture2D* TextureCache::addImage(const std::string& name) {
    std::string key = keyFor(name);
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        return found->second.get();
    }
    Texture2D* texture = nullptr;
    if (key != name || FileUtils::getInstance().isFileExist(name)) {
        texture = Texture2D::createWithFile(key);
    }
    if (!texture) {
        logTagged(Log::Priority::WARN, "engine", "missing content: %s", name.c_str());
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto found = textures_.find(keyFor(name));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) {
    textures_.erase(keyFor(name));
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

} // namespace mk

/*
 * Shares loaded textures by resolved path and keeps their total size near a byte budget. Adding a
 * picture or changing the budget drops the least recently used ones that nobody else holds.
 */
#include "mk/caches/TextureCache.h"

#include "mk/base/Log.h"
#include "mk/files/FileUtils.h"

#include <algorithm>
#include <vector>

namespace mk {

namespace {
// The same file asked for under two names (a bare name and a path along the search path) is one texture.
std::string keyFor(const std::string& name) {
    // A name that can't be resolved serves as its own key.
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    return full.empty() ? name : full;
}
} // namespace

Texture2D* TextureCache::addImage(const std::string& name) {
    std::string key = keyFor(name);
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        // Only addImage refreshes the age; getTextureForKey leaves it as it was.
        found->second.lastUse = ++uses_;
        return found->second.texture.get();
    }
    Texture2D* texture = nullptr;
    // A key that differs from the name shows that the search found a file. When they are equal the
    // lookup may have failed, so the file is checked for.
    if (key != name || FileUtils::getInstance().isFileExist(name)) {
        texture = Texture2D::createWithFile(key);
    }
    // Failures are not remembered, so the next request tries the file again.
    if (!texture) {
        logTagged(Log::Priority::WARN, "engine", "missing content: %s", name.c_str());
        return nullptr;
    }
    textures_[key] = Entry{texture, ++uses_};
    keepWithinBudget();
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto found = textures_.find(keyFor(name));
    return found == textures_.end() ? nullptr : found->second.texture.get();
}

void TextureCache::removeTextureForKey(const std::string& name) {
    textures_.erase(keyFor(name));
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.texture.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::setByteBudget(std::size_t bytes) {
    budget_ = bytes;
    keepWithinBudget();
}

std::size_t TextureCache::getByteSize() const {
    std::size_t bytes = 0;
    for (const auto& entry : textures_) {
        bytes += entry.second.texture->getByteSize();
    }
    return bytes;
}

void TextureCache::keepWithinBudget() {
    std::size_t bytes = getByteSize();
    if (bytes <= budget_) {
        return;
    }
    std::vector<std::map<std::string, Entry>::iterator> unheld;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        // A count of one is the cache's own reference. Pictures held elsewhere stay, even if that
        // leaves the total over budget.
        if (it->second.texture->getReferenceCount() == 1) {
            unheld.push_back(it);
        }
    }
    std::sort(unheld.begin(), unheld.end(),
              [](const auto& a, const auto& b) { return a->second.lastUse < b->second.lastUse; });
    // With a budget of 100 and 130 in use, dropping the oldest picture of 40 leaves 90 and the
    // loop stops. Erasing from a map leaves the other iterators valid.
    for (auto it : unheld) {
        if (bytes <= budget_) {
            break;
        }
        bytes -= it->second.texture->getByteSize();
        logTagged(Log::Priority::DEBUG, "engine", "picture let go for the budget: %s", it->first.c_str());
        textures_.erase(it);
    }
}

} // namespace mk

#pragma once

#include "mk/base/RefPtr.h"
#include "mk/caches/Texture2D.h"

#include <map>
#include <string>

namespace mk {

/// The textures loaded so far, by content name, so that each image is decoded once.
///
/// The cache holds one reference per texture. Emptying it does not free a texture that a sprite
/// still shows: sprites hold their own reference.
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of a content file (found along the search path), loading it on first use.
    /// A missing or unreadable file logs "missing content: <name>" and gives null.
    Texture2D* addImage(const std::string& name);
    /// The texture already loaded under `name`, or null.
    Texture2D* getTextureForKey(const std::string& name) const;
    /// Forgets one texture.
    void removeTextureForKey(const std::string& name);
    void removeTexture(Texture2D* texture);
    /// Forgets every texture.
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

} // namespace mk

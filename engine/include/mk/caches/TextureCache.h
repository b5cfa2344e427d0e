#pragma once

#include "mk/base/RefPtr.h"
#include "mk/caches/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

namespace mk {

/// The textures loaded so far, by content name, so that each image is decoded once while memory
/// allows.
///
/// The cache holds one reference per texture, and keeps a texture that nothing else holds any more
/// (a screen left, a sheet's frames removed) for the next screen that asks, within a budget of
/// decoded bytes (width x height x 4 each, counted for every texture it holds): over the budget, the
/// textures only the cache holds go, least recently asked for first. A texture a sprite shows is
/// never taken from it. Emptying the cache does not free a texture that a sprite still shows.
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

    /// The most decoded bytes kept (no limit until set); lowering it lets go at once of what no
    /// longer fits.
    void setByteBudget(std::size_t bytes);
    std::size_t getByteBudget() const { return budget_; }
    /// The decoded bytes of every texture held.
    std::size_t getByteSize() const;

private:
    struct Entry {
        RefPtr<Texture2D> texture;
        std::uint64_t lastUse = 0;
    };

    void keepWithinBudget();

    std::map<std::string, Entry> textures_;
    std::uint64_t uses_ = 0;
    std::size_t budget_ = std::numeric_limits<std::size_t>::max();
};

} // namespace mk

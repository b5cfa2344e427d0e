#pragma once

#include "mk/base/RefPtr.h"
#include "mk/caches/Texture2D.h"

#include <SDL.h>
#include <cstddef>
#include <unordered_map>

namespace mk {

/// The copies of textures that one SDL renderer holds, made once per texture and kept while the
/// game still holds the texture.
///
/// Each upload keeps a reference to its texture so that its id cannot be reused while the copy
/// lives; `dropUnused` lets go of those nobody else holds any more (a sprite freed, a cache
/// emptied), so uploads never outlive the game's use of a picture by more than a frame.
class TextureUploads {
public:
    /// Uploads into `renderer` (borrowed; it must outlive this object).
    explicit TextureUploads(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureUploads();
    TextureUploads(const TextureUploads&) = delete;
    TextureUploads& operator=(const TextureUploads&) = delete;

    /// The renderer's copy of `texture`, uploaded on first use; null (logged once) when SDL refuses it.
    SDL_Texture* get(Texture2D* texture);
    /// Frees the copies of textures that only this object still holds.
    void dropUnused();
    /// The number of textures held.
    std::size_t size() const { return uploads_.size(); }

private:
    struct Upload {
        RefPtr<Texture2D> texture;
        SDL_Texture* copy = nullptr;
    };

    SDL_Texture* upload(Texture2D* texture) const;

    SDL_Renderer* renderer_;
    std::unordered_map<unsigned long long, Upload> uploads_;
};

} // namespace mk

/*
 * Hands out SDL_ttf fonts from a map of open faces keyed by file and face index. getFont makes
 * sure the library is up, finds or opens the face, then brings its size, outline and style to what
 * was asked. Since one TTF_Font serves all settings of a face, a pointer returned earlier changes
 * with the next call for that face.
 */
#include "backends/sdl/FontCache.h"

#include "backends/sdl/ContentStream.h"
#include "mk/base/Log.h"

#include <SDL_ttf.h>

namespace mk {

FontCache& FontCache::getInstance() {
    static FontCache instance;
    return instance;
}

FontCache::~FontCache() {
    // The cache lives until exit, when SDL_ttf may already be shut down by others; closing each font
    // is only safe while the library is up.
    if (TTF_WasInit()) {
        for (auto& entry : faces_) {
            TTF_CloseFont(entry.second.font);
        }
    }
}

bool FontCache::ensureInit() {
    if (TTF_WasInit()) {
        return true;
    }
    // Tested after TTF_WasInit, so a failed start is neither retried nor logged again, yet text
    // works if other code starts the library later.
    if (initFailed_) {
        return false;
    }
    if (TTF_Init() != 0) {
        initFailed_ = true;
        logTagged(Log::Priority::ERROR, "engine", "text drawing unavailable: %s", TTF_GetError());
        return false;
    }
    return true;
}

TTF_Font* FontCache::getFont(const std::string& fullPath, int faceIndex, int pointSize, int outline,
                             bool embolden) {
    if (fullPath.empty() || pointSize <= 0 || !ensureInit()) {
        return nullptr;
    }
    Face* face = faceOf(fullPath, faceIndex, pointSize);
    if (!face || !applySettings(*face, pointSize, outline, embolden)) {
        return nullptr;
    }
    // A set, so asking again for the same combination leaves the count unchanged.
    fonts_.emplace(fullPath, faceIndex, pointSize, outline, embolden);
    return face->font;
}

FontCache::Face* FontCache::faceOf(const std::string& fullPath, int faceIndex, int pointSize) {
    auto key = std::make_pair(fullPath, faceIndex);
    auto found = faces_.find(key);
    if (found != faces_.end()) {
        return &found->second;
    }
    SDL_RWops* file = ContentStream::open(fullPath);
    // The 1 gives the stream to SDL_ttf, which closes it with the font, or at once if opening
    // fails.
    TTF_Font* font = file ? TTF_OpenFontIndexRW(file, 1, pointSize, faceIndex) : nullptr;
    if (!font) {
        // Keyed by path alone: a second failing face index of one file stays silent, though
        // opening is tried again.
        if (!reportedFailures_[fullPath]) {
            reportedFailures_[fullPath] = true;
            logTagged(Log::Priority::WARN, "engine", "font cannot be opened: %s (%s)", fullPath.c_str(),
                      TTF_GetError());
        }
        return nullptr;
    }
    // Inserted only after a successful open, so no entry holds a null font; map nodes stay put,
    // keeping returned pointers valid as faces are added.
    Face& face = faces_[key];
    face.font = font;
    face.pointSize = pointSize;
    return &face;
}

bool FontCache::applySettings(Face& face, int pointSize, int outline, bool embolden) {
    // Each change drops the face's rendered glyphs: only what differs is set.
    if (pointSize != face.pointSize) {
        if (TTF_SetFontSize(face.font, pointSize) != 0) {
            return false;
        }
        face.pointSize = pointSize;
    }
    if (outline != face.outline) {
        TTF_SetFontOutline(face.font, outline);
        face.outline = outline;
    }
    if (embolden != face.embolden) {
        TTF_SetFontStyle(face.font, embolden ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        face.embolden = embolden;
    }
    return true;
}

} // namespace mk

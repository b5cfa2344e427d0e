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
        for (auto& entry : fonts_) {
            TTF_CloseFont(entry.second);
        }
    }
}

bool FontCache::ensureInit() {
    if (TTF_WasInit()) {
        return true;
    }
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
    Key key(fullPath, faceIndex, pointSize, outline, embolden);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
    SDL_RWops* file = ContentStream::open(fullPath);
    TTF_Font* font = file ? TTF_OpenFontIndexRW(file, 1, pointSize, faceIndex) : nullptr;
    if (!font) {
        if (!reportedFailures_[fullPath]) {
            reportedFailures_[fullPath] = true;
            logTagged(Log::Priority::WARN, "engine", "font cannot be opened: %s (%s)", fullPath.c_str(),
                      TTF_GetError());
        }
        return nullptr;
    }
    TTF_SetFontOutline(font, outline);
    if (embolden) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    fonts_.emplace(key, font);
    return font;
}

} // namespace mk

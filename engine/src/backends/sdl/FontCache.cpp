#include "backends/sdl/FontCache.h"

#include "mk/base/Log.h"
#include "mk/files/FileUtils.h"

#include <SDL_ttf.h>

namespace mk {

namespace {

// Font files stay well inside this; a bound keeps a stray huge file from taking all memory.
constexpr std::size_t MAX_FONT_BYTES = 256u * 1024u * 1024u;

} // namespace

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
    const std::string* bytes = fileBytes(fullPath);
    SDL_RWops* file = bytes ? SDL_RWFromConstMem(bytes->data(), int(bytes->size())) : nullptr;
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

const std::string* FontCache::fileBytes(const std::string& fullPath) {
    auto found = files_.find(fullPath);
    if (found != files_.end()) {
        return &found->second;
    }
    std::string bytes;
    std::string error;
    if (!FileUtils::getInstance().readFile(fullPath, bytes, MAX_FONT_BYTES, error)) {
        SDL_SetError("%s: %s", fullPath.c_str(), error.c_str());
        return nullptr;
    }
    return &files_.emplace(fullPath, std::move(bytes)).first->second;
}

} // namespace mk

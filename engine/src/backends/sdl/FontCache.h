#pragma once

#include <map>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace mk {

/// The TrueType fonts opened so far, one per (file, face, size, outline, thickening), so that each is opened
/// once.
///
/// SDL_ttf needs no window: metrics and rasterising work in headless runs too. Fonts stay open for the
/// life of the program (they are few and read-only). Each reads its file a piece at a time as it
/// needs it: a Japanese font collection is some 20 MB, of which a face reads a few tables and the
/// glyphs it draws, while reading it whole took longer than a frame and held it all.
class FontCache {
public:
    static FontCache& getInstance();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The font at `fullPath` (face `faceIndex` of a collection) at `pointSize` pixels per em, drawn
    /// with an outline of `outline` pixels (0: none). Null, with one log line per file, when it cannot
    /// be opened. `embolden` thickens the glyphs, for a bold face the file does not have.
    _TTF_Font* getFont(const std::string& fullPath, int faceIndex, int pointSize, int outline = 0,
                       bool embolden = false);
    /// How many fonts are open.
    std::size_t getFontCount() const { return fonts_.size(); }

private:
    FontCache() = default;
    ~FontCache();
    bool ensureInit();

    using Key = std::tuple<std::string, int, int, int, bool>;
    std::map<Key, _TTF_Font*> fonts_;
    std::map<std::string, bool> reportedFailures_;
    bool initFailed_ = false;
};

} // namespace mk

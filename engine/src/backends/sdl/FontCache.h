#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

struct _TTF_Font;

namespace mk {

/// The TrueType font faces opened so far, one per file and face, each set to the size, outline and
/// thickening asked for at each use.
///
/// SDL_ttf needs no window: metrics and rasterising work in headless runs too. Faces stay open for the
/// life of the program (they are few and read-only). Each reads its file a piece at a time as it
/// needs it: a Japanese font collection is some 20 MB, of which a face reads a few tables and the
/// glyphs it draws. A face opened again for each size would hold its tables again (some 2.7 MB
/// for each size of a Japanese face) and take a few milliseconds to open; a new size of an open face
/// costs next to nothing. The price: a face drops the glyphs it rendered whenever its settings
/// change, so text alternating between sizes of one file renders its glyphs again.
class FontCache {
public:
    static FontCache& getInstance();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The font at `fullPath` (face `faceIndex` of a collection) at `pointSize` pixels per em, drawn
    /// with an outline of `outline` pixels (0: none). Null, with one log line per file, when it cannot
    /// be opened. `embolden` thickens the glyphs, for a bold face the file does not have. The face is
    /// shared by all its sizes: use it before asking for the same face in other settings.
    _TTF_Font* getFont(const std::string& fullPath, int faceIndex, int pointSize, int outline = 0,
                       bool embolden = false);
    /// How many fonts (a face at a size, outline and thickening) have been asked for so far; the first
    /// use of each sets up its metrics, and its glyphs are drawn anew.
    std::size_t getFontCount() const { return fonts_.size(); }
    /// How many font faces are open: what the fonts hold in memory.
    std::size_t getFaceCount() const { return faces_.size(); }

private:
    /// An open face and the settings it holds.
    struct Face {
        _TTF_Font* font = nullptr;
        int pointSize = 0;
        int outline = 0;
        bool embolden = false;
    };

    FontCache() = default;
    ~FontCache();
    bool ensureInit();
    /// The face of `fullPath`, opened at `pointSize` the first time; null when it cannot be opened.
    Face* faceOf(const std::string& fullPath, int faceIndex, int pointSize);
    static bool applySettings(Face& face, int pointSize, int outline, bool embolden);

    std::map<std::pair<std::string, int>, Face> faces_;
    std::set<std::tuple<std::string, int, int, int, bool>> fonts_;
    std::map<std::string, bool> reportedFailures_;
    bool initFailed_ = false;
};

} // namespace mk

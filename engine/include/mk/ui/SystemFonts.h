#pragma once

#include <string>

namespace mk {

/// A font file and the face in it.
struct FontFace {
    /// Full path; empty when nothing was found.
    std::string path;
    /// The face of a font collection (.ttc); 0 for a plain font file.
    int index = 0;
    /// Whether the glyphs are thickened to stand for a bold face that is not installed.
    bool embolden = false;
};

/// Maps the system font names the game asks for to installed fonts that cover Japanese.
///
/// "Helvetica Bold" (or "Helvetica-Bold") is the bold face, any other name the regular one. The fonts
/// come from Debian's fonts-noto-cjk (Noto Sans CJK, its Japanese face); when they are missing, any
/// Noto Sans CJK file under /usr/share/fonts, then the content folder's "pomelle.ttf" (a bold name then
/// gets the regular glyphs thickened, as in a browser without system fonts). When nothing is
/// found one line is logged and labels in system fonts stay empty.
class SystemFonts {
public:
    /// The face for a system font name.
    static FontFace find(const std::string& name);
    /// Whether the name asks for the bold face.
    static bool isBold(const std::string& name);
};

} // namespace mk

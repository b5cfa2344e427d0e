#pragma once

#include "mk/ui/TextRasterizer.h"

#include <SDL_ttf.h>

namespace mk {

/// Labels' text drawn with SDL_ttf, from the fonts of the font cache.
class SdlTextRasterizer : public TextRasterizer {
public:
    bool hasFont(const Font& font) override;
    int lineSkip(const Font& font) override;
    Size measure(const Font& font, const std::string& text) override;
    Texture2D* draw(int width, int height, const std::vector<Run>& runs) override;

private:
    static TTF_Font* open(const Font& font);
};

} // namespace mk
